# `make package`: a Debian package of the programs, their manual pages and the README, built by
# CPack from what `cmake --install` installs. Its dependencies are computed by dpkg-shlibdeps from
# the shared libraries the programs link.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME billing)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Billing maintainers <billing@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# PDF pages are drawn in DejaVu Sans Mono, found through fontconfig rather than linked.
if(TARGET prn2pdf)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "facturation et paye d'une petite entreprise, en écran texte")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "billing facture de la main-d'œuvre à l'heure, des fournitures et des
déplacements, et paye un salarié au mois, dans un écran texte en couleurs
de 80 colonnes sur 25 lignes, avec une barre de menus et des menus
déroulants. Les documents (en-tête, facture, bulletin de paye) partent vers
l'imprimante par le fichier lpt1.prn du dossier de travail.

mkfiles prépare un dossier de travail en y créant les fichiers de données.
facturx émet la facture enregistrée comme facture électronique (CII du
profil EN 16931 de Factur-X) dans le registre factures/.")
include(CPack)
