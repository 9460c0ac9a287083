/*
 * Turns an errno value into a fixed French phrase through a single switch, with related codes
 * sharing one phrase.
 */
#include "platform/files/error_text.h"

#include <cerrno>

namespace billing::platform {

std::string fileErrorText(int error) {
  switch (error) {
    case ENOENT:
      return "fichier ou dossier introuvable";
    case EACCES:
    case EPERM:
      return "accès refusé";
    case EISDIR:
      return "c'est un dossier, pas un fichier";
    case ENOTDIR:
      return "chemin d'accès introuvable";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "disque saturé";
    case EROFS:
      return "disque en lecture seule";
    case EEXIST:
      return "le nom est déjà pris";
    case EPIPE:
      return "la sortie a été fermée";
    // Any other code keeps its number in the text: 5 gives "erreur d'entrée/sortie (5)". Zero
    // lands here too, so call this only after a failure.
    default:
      return "erreur d'entrée/sortie (" + std::to_string(error) + ")";
  }
}

}  // namespace billing::platform
