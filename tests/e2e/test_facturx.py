"""facturx as a user runs it in a working folder: the command line, issuing into factures/,
issuing again, another invoice under an issued number, every refusal with its sentence, the
check, and the XML written elsewhere."""

import fcntl
import os
import stat
import subprocess
import unittest

from facturx_folder import CLIENTS, change_lines, facturx, facturx_folder, register_documents
from tmux_harness import E2ETestCase, build_dir, program

ISSUED = "factures/F-0042.xml"


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
class CommandLine(E2ETestCase):
    def test_help_version_and_refused_arguments_touch_nothing(self):
        cwd = facturx_folder(self)
        done = facturx("--help", cwd=cwd)
        self.assertEqual(done.returncode, 0)
        help_text = done.stdout.decode()
        self.assertTrue(help_text.startswith("Utilisation : facturx"), help_text)
        for word in ("--verifier", "--xml FICHIER", "efacture.conf", "clients.conf", "factures/"):
            self.assertIn(word, help_text)
        done = facturx("--version", cwd=cwd)
        self.assertEqual((done.returncode, done.stdout.decode()), (0, "facturx 1.01\n"))
        for arguments in (["--inconnue"], ["F-0042"], ["--xml"], ["--verifier", "--xml", "-"]):
            with self.subTest(arguments=arguments):
                done = facturx(*arguments, cwd=cwd)
                self.assertEqual(done.returncode, 2)
                self.assertTrue(done.stderr.decode().startswith("facturx : "))
                self.assertFalse((cwd / "factures").exists())


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
class Register(E2ETestCase):
    def test_issue_then_again_unchanged(self):
        cwd = facturx_folder(self)
        done = facturx(cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode(), ISSUED + "\n")
        issued = cwd / ISSUED
        self.assertEqual(stat.S_IMODE(issued.stat().st_mode), 0o600)
        xml = issued.read_bytes()
        self.assertIn("<ram:ID>F-0042</ram:ID>".encode(), xml)
        self.assertIn("Orléans".encode(), xml)
        # The preview on standard output is the same document.
        self.assertEqual(facturx("--xml", "-", cwd=cwd).stdout, xml)
        before = issued.stat()
        again = facturx(cwd=cwd)
        self.assertEqual(again.returncode, 0)
        self.assertIn("déjà émise", again.stdout.decode())
        self.assertEqual((issued.stat().st_ino, issued.stat().st_mtime_ns),
                         (before.st_ino, before.st_mtime_ns))
        self.assertEqual(register_documents(cwd), ["F-0042.fiche", "F-0042.pdf", "F-0042.xml"])

    def test_another_invoice_under_an_issued_number_is_refused(self):
        cwd = facturx_folder(self)
        self.assertEqual(facturx(cwd=cwd).returncode, 0)
        xml = (cwd / ISSUED).read_bytes()
        change_lines(cwd, "fac3.dat", {3: " 13.5 "})  # supply 1 at another price
        done = facturx(cwd=cwd)
        self.assertEqual(done.returncode, 4)
        self.assertEqual(done.stderr.decode(),
                         "facturx : factures/F-0042.xml : une autre facture est déjà émise sous le "
                         "numéro « F-0042 » ; un numéro ne sert qu'une fois, rien n'est émis.\n")
        self.assertEqual((cwd / ISSUED).read_bytes(), xml)
        self.assertEqual(register_documents(cwd), ["F-0042.fiche", "F-0042.pdf", "F-0042.xml"])

    def test_no_issue_while_another_program_holds_the_folder(self):
        cwd = facturx_folder(self)
        with open(cwd / ".billing.lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            done = facturx(cwd=cwd)
            self.assertEqual(done.returncode, 3)
            self.assertTrue(done.stderr.decode().endswith(" ; rien n'est émis.\n"))
            self.assertFalse((cwd / "factures").exists())
            # Checking reads only: it runs beside billing.
            self.assertEqual(facturx("--verifier", cwd=cwd).returncode, 0)
        self.assertEqual(facturx(cwd=cwd).returncode, 0)

    def test_issue_under_the_lock_of_the_program_that_started_it(self):
        # As billing does when it issues the invoice it has just printed: it holds the lock and
        # hands its locked descriptor to facturx as descriptor 3, then waits for it.
        cwd = facturx_folder(self)
        with open(cwd / ".billing.lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            handed = subprocess.run(["sh", "-c", f'exec "$0" 3<&{lock.fileno()}',
                                     program("facturx")], cwd=cwd, capture_output=True,
                                    pass_fds=[lock.fileno()], timeout=60)
            self.assertEqual(handed.returncode, 0, handed.stderr.decode())
            self.assertTrue((cwd / ISSUED).is_file())

    def test_the_lock_is_not_passed_by_what_anyone_can_write_or_open(self):
        # billing (here the test) holds the folder; a shell writes its own pid into the lock
        # file and runs facturx, or hands it a descriptor of the folder opened anew.
        cwd = facturx_folder(self)
        attempts = {
            "own pid in the lock file": 'echo $$ > .billing.lock; "$0"; exit $?',
            "the folder opened anew": 'exec "$0" 3<.',
            "the lock file opened anew": 'exec "$0" 3<.billing.lock',
        }
        folder = os.open(cwd, os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(os.close, folder)
        with open(cwd / ".billing.lock", "a") as lock:
            fcntl.flock(folder, fcntl.LOCK_EX)
            fcntl.flock(lock, fcntl.LOCK_EX)
            for what, script in attempts.items():
                with self.subTest(attempt=what):
                    done = subprocess.run(["sh", "-c", script, program("facturx")], cwd=cwd,
                                          capture_output=True, timeout=60)
                    self.assertEqual(done.returncode, 3, done.stderr.decode())
                    self.assertTrue(done.stderr.decode().endswith(" ; rien n'est émis.\n"))
                    self.assertFalse((cwd / "factures").exists())

    def test_xml_to_a_file_leaves_the_register_alone(self):
        cwd = facturx_folder(self)
        done = facturx("--xml", "apercu.xml", cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertTrue((cwd / "apercu.xml").read_bytes().startswith(b"<?xml"))
        self.assertFalse((cwd / "factures").exists())

    def test_xml_never_replaces_a_link_or_a_device(self):
        cwd = facturx_folder(self)
        (cwd / "cible.txt").write_text("garde")
        (cwd / "lien.xml").symlink_to("cible.txt")
        # The pipe and the device are made in the test's own folder: a fault that replaced them
        # harms nothing outside it.
        os.mkfifo(cwd / "tube.xml")
        outputs = {"lien.xml": stat.S_ISLNK, "tube.xml": stat.S_ISFIFO}
        if os.geteuid() == 0:
            os.mknod(cwd / "nul.xml", stat.S_IFCHR | 0o666, os.makedev(1, 3))
            outputs["nul.xml"] = stat.S_ISCHR
        for output, kind in outputs.items():
            with self.subTest(output=output):
                done = facturx("--xml", output, cwd=cwd)
                self.assertEqual(done.returncode, 3)
                self.assertIn("ce n'est pas un fichier ordinaire", done.stderr.decode())
                self.assertTrue(kind(os.lstat(cwd / output).st_mode))
        self.assertEqual((cwd / "cible.txt").read_text(), "garde")

    def test_a_file_in_place_of_the_register_is_a_file_failure(self):
        cwd = facturx_folder(self)
        (cwd / "factures").write_text("pas un dossier")
        done = facturx(cwd=cwd)
        self.assertEqual(done.returncode, 3)
        self.assertEqual(done.stderr.decode(),
                         "facturx : factures/F-0042.xml : chemin d'accès introuvable ; rien n'est "
                         "émis.\n")
        self.assertEqual((cwd / "factures").read_text(), "pas un dossier")


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
class Series(E2ETestCase):
    def test_only_the_next_number_of_the_series_and_not_before_its_date(self):
        cwd = facturx_folder(self)
        self.assertEqual(facturx(cwd=cwd).returncode, 0)
        issued = register_documents(cwd)
        # (number, date, the sentence of the check and of the issue)
        for number, date, why in (
                ("F-0044", "13/03/2026", "le numéro « F-0044 » ne suit pas la série « F- » : "
                 "après « F-0042 », le numéro attendu est « F-0043 »"),
                ("f-0042", "13/03/2026", "le numéro « f-0042 » ne diffère du numéro « F-0042 », "
                 "déjà émis, que par les majuscules et minuscules ; il n'est pas émis"),
                ("F-0043", "01/03/2026", "le numéro attendu « F-0043 » est daté du 01/03/2026, "
                 "avant « F-0042 » du 12/03/2026, le dernier de sa série : sa date ne peut "
                 "précéder le 12/03/2026")):
            with self.subTest(number=number):
                change_lines(cwd, "fac1.dat", {8: number})
                change_lines(cwd, "fac2.dat", {1: date})
                check = facturx("--verifier", cwd=cwd)
                self.assertEqual((check.returncode, check.stdout.decode()), (4, why + ".\n"))
                done = facturx(cwd=cwd)
                self.assertEqual((done.returncode, done.stderr.decode()),
                                 (4, "facturx : " + why + " ; rien n'est émis.\n"))
                self.assertEqual(register_documents(cwd), issued)
        change_lines(cwd, "fac1.dat", {8: "F-0043"})
        change_lines(cwd, "fac2.dat", {1: "12/03/2026"})  # the same day is not before
        self.assertEqual(facturx(cwd=cwd).stdout.decode(), "factures/F-0043.xml\n")

    def test_an_issue_cut_short_is_finished_and_said(self):
        # What a kill between the XML and the PDF leaves: the XML under its name, the PDF and
        # the summary still temporary files, named by the unit's complete commit record.
        cwd = facturx_folder(self)
        self.assertEqual(facturx(cwd=cwd).returncode, 0)
        register = cwd / "factures"
        units = register / ".en-cours"
        entries = []
        for name in ("F-0042.pdf", "F-0042.fiche"):
            temporary = name + "-999999-1"
            (register / name).rename(units / temporary)
            entries.append(temporary + "\t" + name + "\n")
        (units / ".commit-save-999999-1").write_text(
            "billing commit 1\n" + "".join(entries) + "end\n")
        done = facturx(cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stderr.decode(),
                         "facturx : une émission interrompue a été achevée (factures/F-0042.pdf "
                         "et factures/F-0042.fiche).\n")
        self.assertEqual(done.stdout.decode(),
                         ISSUED + " (déjà émise à l'identique, inchangée)\n")
        self.assertEqual(register_documents(cwd), ["F-0042.fiche", "F-0042.pdf", "F-0042.xml"])
        self.assertEqual(os.listdir(units), [])
        # Without its record, a unit's temporary files are dropped, and the issue says what it
        # added then.
        (register / "F-0042.pdf").rename(units / "F-0042.pdf-999999-2")
        done = facturx(cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode(), ISSUED + "\n")
        self.assertEqual(done.stderr.decode(), "facturx : la facture était déjà émise ; ajouté à "
                         "côté : factures/F-0042.pdf.\n")
        self.assertEqual(os.listdir(units), [])

    def test_a_link_or_a_pipe_under_the_number_is_never_issued(self):
        for name, make in (("F-0042.xml", lambda p: os.symlink("absent.xml", p)),
                           ("F-0042.pdf", lambda p: os.symlink("absent.pdf", p)),
                           ("F-0042.pdf", os.mkfifo)):
            with self.subTest(name=name, make=make):
                cwd = facturx_folder(self)
                (cwd / "factures").mkdir()
                make(cwd / "factures" / name)
                done = facturx(cwd=cwd)
                self.assertEqual(done.returncode, 3)
                self.assertEqual(done.stdout, b"")
                errors = done.stderr.decode()
                if name.endswith(".pdf"):
                    self.assertEqual(errors, f"facturx : factures/{name} n'est pas un fichier "
                                     "ordinaire (un lien, un tube...) : le registre ne le "
                                     "remplace pas ; rien n'est émis.\n")
                else:  # the register's documents are read first (for the deposits of a quote)
                    self.assertTrue(errors.startswith(f"facturx : factures/{name}"), errors)
                    self.assertTrue(errors.endswith("rien n'est émis.\n"), errors)
                self.assertEqual(register_documents(cwd), [name])


# Each case: what is changed in the issuable folder, and the sentence expected among the
# problems. Every one exits 1 and issues nothing.
def golden_as_saved(cwd):
    for n in range(1, 5):
        from billing_driver import GOLDEN
        (cwd / f"fac{n}.dat").write_bytes((GOLDEN / f"fac{n}_full.dat").read_bytes())


def append(cwd, name, text):
    with open(cwd / name, "a", encoding="utf-8") as f:
        f.write(text)


REFUSALS = [
    ("no business settings", lambda cwd: (cwd / "efacture.conf").unlink(),
     "efacture.conf : fichier absent du dossier de travail (voir man facturx)"),
    ("wrong SIREN", lambda cwd: (cwd / "efacture.conf").write_text("siren = 732829321\n"),
     "efacture.conf, ligne 1 : siren : le SIREN « 732829321 » n'est pas valide (9 chiffres "
     "dont le dernier est une clé)"),
    ("no SIREN", lambda cwd: (cwd / "efacture.conf").write_text("pays = FR\n"),
     "efacture.conf : le SIREN de l'entreprise (clé siren) manque"),
    ("client absent", lambda cwd: (cwd / "clients.conf").write_text("[Menard Renovation]\n"
                                                                   "siren = 552100554\n"),
     "clients.conf : le client « Martin Paul » n'a pas de section [Martin Paul]"),
    ("client without SIREN", lambda cwd: (cwd / "clients.conf").write_text("[Martin Paul]\n"),
     "clients.conf, ligne 1 : le client « Martin Paul » n'a pas de SIREN (clé siren ; "
     "particulier = oui pour un particulier, pays pour un client étranger)"),
    ("franchise with a rate", lambda cwd: append(cwd, "efacture.conf", "franchise = oui\n"),
     "fac4.dat : le taux de TVA des fournitures 20 % ne va pas avec la franchise en base de TVA "
     "(franchise = oui dans efacture.conf) : mettez 0"),
    ("EU client with a rate",
     lambda cwd: (cwd / "clients.conf").write_text("[Martin Paul]\npays = DE\ntva = DE123456789\n"),
     "fac4.dat : le taux de TVA des fournitures 20 % ne convient pas : le client « Martin Paul » "
     "est un client de l'Union européenne (pays DE), sans TVA française ; mettez 0"),
    ("reverse charge with a rate",
     lambda cwd: append(cwd, "clients.conf", "autoliquidation = oui\n"),
     "fac3.dat : le taux de TVA de la main d'oeuvre et du déplacement (tva M.O) 10 % ne convient "
     "pas : le client « Martin Paul » est en autoliquidation (autoliquidation = oui dans "
     "clients.conf), sans TVA française ; mettez 0"),
    ("goods and services outside the EU",
     lambda cwd: (cwd / "clients.conf").write_text(
         "[Martin Paul]\npays = US\nadresse_electronique = EM:ap@martin.example\n"),
     "fac1.dat : le client « Martin Paul » est hors de l'Union européenne : les fournitures "
     "(exportation) et la main d'oeuvre ou le déplacement (hors du champ de la TVA française) ne "
     "vont pas sur une même facture ; facturez-les à part"),
    ("zero rate without a reason", lambda cwd: change_lines(cwd, "fac4.dat", {6: " 0 "}),
     "fac4.dat : le taux de TVA des fournitures est 0 % sans raison d'exonération : pour le "
     "client « Martin Paul », 0 ne vaut qu'avec franchise = oui (efacture.conf), ou dans sa "
     "section de clients.conf autoliquidation = oui, ou pays et tva pour un client étranger"),
    ("a rate no longer in force", lambda cwd: change_lines(cwd, "fac4.dat", {6: " 19.6 "}),
     "fac4.dat : le taux de TVA des fournitures 19.6 % n'est pas en vigueur en France le "
     "12/03/2026 (taux de cette date : 20, 10, 5.5, 2.1 ; Corse et départements d'outre-mer : "
     "clé territoire d'efacture.conf)"),
    ("negative credit note", lambda cwd: change_lines(cwd, "fac2.dat", {3: "-150"}),
     "fac2.dat : l'avoir « -150 » est négatif : un avoir à déduire se tape en montant positif"),
    ("negative discount", lambda cwd: change_lines(cwd, "fac2.dat", {4: "-2"}),
     "fac2.dat : l'escompte « -2 » % est négatif : un escompte se tape en pourcentage positif"),
    ("client without an address", lambda cwd: change_lines(cwd, "fac1.dat", {4: ""}),
     "fac1.dat : le client « Martin Paul » n'a pas d'adresse postale : la facture doit donner "
     "son adresse et sa ville (et son code postal en France)"),
    ("cadre that contradicts the lines", lambda cwd: append(cwd, "efacture.conf", "cadre = B1\n"),
     "efacture.conf : cadre : le cadre de facturation « B1 » contredit la facture, qui est mixte "
     "(des fournitures et des services) : M1 convient, ou retirez la clé cadre"),
    ("a character no XML holds",
     lambda cwd: append(cwd, "efacture.conf", "penalites = Retard \uFFFE 3 %\n"),
     "efacture.conf, ligne 5 : le caractère U+FFFE ne peut pas figurer dans une facture "
     "électronique (retirez-le du fichier)"),
    ("no date", lambda cwd: change_lines(cwd, "fac2.dat", {1: "le 12 mars"}),
     "fac2.dat : la date de facture « le 12 mars » n'est pas une date (JJ/MM/AAAA, JJ/MM/AA, "
     "JJ.MM.AAAA, JJ-MM-AAAA ou AAAA-MM-JJ)"),
    ("empty number", lambda cwd: change_lines(cwd, "fac1.dat", {8: ""}),
     "fac1.dat : le numéro de facture (Réf.facture) est vide"),
    ("no line", lambda cwd: [change_lines(cwd, "fac2.dat", {n: " 0 " for n in range(5, 9)}),
                             change_lines(cwd, "fac3.dat", {2: "", 3: " 0 ", 4: " 0 ", 5: "",
                                                            6: " 0 ", 7: " 0 ", 8: ""}),
                             change_lines(cwd, "fac4.dat", {1: " 0 ", 2: " 0 ", 7: " 0 ",
                                                            8: " 0 "})],
     "fac3.dat : la facture n'a aucune ligne (fourniture, main d'oeuvre ou déplacement)"),
    ("the golden invoice as saved, at 18.6 %", golden_as_saved,
     "fac4.dat : le taux de TVA des fournitures 18.6 % n'est pas un taux que les règles "
     "françaises admettent (20, 10, 5.5, 2.1... ; 0 demande une exonération)"),
    *((f"number {number}", lambda cwd, n=number: change_lines(cwd, "fac1.dat", {8: n}),
       f"fac1.dat : le numéro de facture « {number} » n'a ni lettre ni chiffre : il ne peut pas "
       "nommer la facture dans le registre factures/") for number in ("---", "///", "+")),
    ("invoice never saved", lambda cwd: (cwd / "fac1.dat").write_bytes(b""),
     "fac1.dat : fichier incomplet (aucune facture enregistrée ? enregistrez-la dans billing)"),
]


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
class Refusals(E2ETestCase):
    def test_each_refusal_says_why_and_issues_nothing(self):
        for name, change, sentence in REFUSALS:
            with self.subTest(case=name):
                cwd = facturx_folder(self)
                change(cwd)
                done = facturx(cwd=cwd)
                self.assertEqual(done.returncode, 1, done.stderr.decode())
                lines = done.stderr.decode().splitlines()
                self.assertIn("facturx : " + sentence, lines)
                self.assertEqual(lines[-1], "facturx : rien n'est émis.")
                self.assertEqual(done.stdout, b"")
                self.assertFalse((cwd / "factures").exists())
                # --verifier tells the same sentence, alone on its line.
                check = facturx("--verifier", cwd=cwd)
                self.assertEqual(check.returncode, 1)
                self.assertIn(sentence, check.stdout.decode().splitlines())

    def test_check_refuses_what_the_issue_refuses(self):
        for name, change, sentence in REFUSALS:
            with self.subTest(case=name):
                cwd = facturx_folder(self)
                change(cwd)
                done = facturx("--verifier", cwd=cwd)
                self.assertEqual(done.returncode, 1)
                self.assertIn(sentence, done.stdout.decode().splitlines())

    def test_check_lists_every_problem_and_writes_nothing(self):
        cwd = facturx_folder(self)
        (cwd / "clients.conf").write_text(CLIENTS + "remise = 5\n")
        change_lines(cwd, "fac2.dat", {1: "31/02/2026"})
        change_lines(cwd, "fac4.dat", {6: " 18.6 "})
        done = facturx("--verifier", cwd=cwd)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout.decode().splitlines(), [
            "clients.conf, ligne 3 : clé inconnue « remise »",
            "fac2.dat : la date de facture « 31/02/2026 » n'est pas une date (JJ/MM/AAAA, "
            "JJ/MM/AA, JJ.MM.AAAA, JJ-MM-AAAA ou AAAA-MM-JJ)",
            "fac4.dat : le taux de TVA des fournitures 18.6 % n'est pas un taux que les règles "
            "françaises admettent (20, 10, 5.5, 2.1... ; 0 demande une exonération)",
        ])
        self.assertFalse((cwd / "factures").exists())

    def test_missing_settings_are_said_once_each(self):
        cwd = facturx_folder(self)
        (cwd / "efacture.conf").unlink()
        (cwd / "clients.conf").unlink()
        done = facturx("--verifier", cwd=cwd)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout.decode().splitlines(), [
            "efacture.conf : fichier absent du dossier de travail (voir man facturx)",
            "clients.conf : fichier absent du dossier de travail (voir man facturx)",
        ])

    def test_check_of_an_issuable_invoice(self):
        cwd = facturx_folder(self)
        done = facturx("--verifier", cwd=cwd)
        self.assertEqual((done.returncode, done.stdout.decode()),
                         (0, "Tout est prêt : la facture « F-0042 » peut être émise.\n"))
        self.assertFalse((cwd / "factures").exists())

    def test_a_settings_file_that_cannot_be_read_is_a_file_failure(self):
        def folder(path):
            path.unlink()
            path.mkdir()

        def too_large(path):  # past the largest data file a program reads (1 Mio), sparse
            with open(path, "r+b") as f:
                f.truncate((1 << 20) + 1)

        for make, why in ((folder, "c'est un dossier, pas un fichier"),
                          (too_large, "fichier trop grand")):
            with self.subTest(why=why):
                cwd = facturx_folder(self)
                make(cwd / "efacture.conf")
                done = facturx(cwd=cwd)
                self.assertEqual(done.returncode, 3)
                self.assertIn("facturx : efacture.conf : " + why, done.stderr.decode().splitlines())
                self.assertFalse((cwd / "factures").exists())


@unittest.skipUnless((build_dir() / "facturx").is_file(), "facturx is not built")
class Cases(E2ETestCase):
    def test_a_private_client_is_issued_and_said_not_for_a_platform(self):
        cwd = facturx_folder(self)
        (cwd / "clients.conf").write_text(
            "[Martin Paul]\nparticulier = oui\nadresse_electronique = EM:martin@exemple.fr\n")
        note = ("Facture pour un particulier : elle est à remettre au client, pas à déposer sur "
                "une plateforme (la vente est à déclarer à l'administration, e-reporting).")
        check = facturx("--verifier", cwd=cwd)
        self.assertEqual(check.stdout.decode().splitlines()[-1], note)
        done = facturx(cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stdout.decode().splitlines(), [ISSUED, note])
        xml = (cwd / ISSUED).read_text()
        self.assertIn("<ram:Content>B2C</ram:Content>", xml)
        self.assertNotIn('schemeID="0002">552', xml)  # no SIREN for the buyer
        # The register marks it as not for the platform.
        fiche = (cwd / "factures/F-0042.fiche").read_text()
        self.assertIn("oui", [line.split("=")[-1].strip() for line in fiche.splitlines()
                              if "particulier" in line])

    def test_facture_conf_counts_for_its_own_invoice_only(self):
        cwd = facturx_folder(self)
        (cwd / "facture.conf").write_text(
            "numero = F-0041\nlivraison = Chantier Martin, 3 rue des Prés, 45100 Orléans\n")
        done = facturx("--xml", "-", cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(done.stderr.decode(),
                         "facturx : remarque : facture.conf : ce fichier est pour la facture "
                         "« F-0041 », pas pour la facture enregistrée « F-0042 » : il n'est pas "
                         "pris en compte (numero = F-0042 pour cette facture)\n")
        self.assertNotIn(b"ShipToTradeParty", done.stdout)
        (cwd / "facture.conf").write_text(
            "numero = F-0042\nlivraison = Chantier Martin, 3 rue des Prés, 45100 Orléans\n"
            "date_intervention = 02/03/2026\n")
        done = facturx(cwd=cwd)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        xml = (cwd / ISSUED).read_text()
        self.assertIn("<ram:Name>Chantier Martin</ram:Name>", xml)
        self.assertIn('<udt:DateTimeString format="102">20260302</udt:DateTimeString>', xml)


    def test_texts_longer_than_the_entry_allows_fit_or_are_refused(self):
        # Only an edited data file holds them: three texts of 600 characters fit, drawn
        # smaller; texts that fit no page are refused with the files named, never cut.
        cwd = facturx_folder(self)
        change_lines(cwd, "fac1.dat", {4: "a" * 600, 6: "v" * 600})
        change_lines(cwd, "fac3.dat", {2: "d" * 600})
        done = facturx(cwd=cwd)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        cwd = facturx_folder(self)
        change_lines(cwd, "fac3.dat", {2: "d " * 4000, 5: "e " * 4000})
        for arguments in ((), ("--verifier",)):
            done = facturx(*arguments, cwd=cwd)
            self.assertEqual(done.returncode, 1)
            self.assertIn("fac1.dat à fac4.dat", (done.stdout + done.stderr).decode())
        self.assertFalse((cwd / "factures").exists())


if __name__ == "__main__":
    unittest.main()
