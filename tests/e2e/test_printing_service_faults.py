"""A printing service that fails the sender, as a user meets it: a server that accepts the
connection and never answers holds prn2pdf --imprimer 30 s at most, then one sentence, « Le
service d'impression ne répond pas », status 6; a connection cut while the document is on its
way (here by a relay in front of a private cupsd, after 20,000 bytes of the PDF) is not printed,
and leaves no job on the server."""

import os
import socket
import subprocess
import threading
import time
import unittest

from cups_server import QUEUE, CupsServer
from tmux_harness import E2ETestCase, build_dir, program

NOT_PRINTED = 6
NO_ANSWER = "Le service d'impression ne répond pas : le document n'a pas été envoyé à " \
            "l'imprimante « bureau »."
CUT_AFTER = 20000


class LocalServer:
    """A listener on a Unix socket whose every connection is handed to `converse(client)` in a
    thread of its own; closed, with its connections, at the end."""

    def __init__(self, path, converse):
        self.path = str(path)
        self.converse = converse
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        self.listener.listen(8)
        self.clients = []
        self.stopped = threading.Event()
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while not self.stopped.is_set():
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            self.clients.append(client)
            threading.Thread(target=self._run, args=(client,), daemon=True).start()

    def _run(self, client):
        try:
            self.converse(client)
        except OSError:
            pass

    def close(self):
        self.stopped.set()
        for s in [self.listener, *self.clients]:
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()


def relay_cutting_the_document(upstream):
    """Forwards a connection to `upstream` both ways, and cuts both once CUT_AFTER bytes of the
    PDF (from its "%PDF-") have gone up."""
    def converse(client):
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.connect(upstream)

        def down():
            try:
                while data := server.recv(65536):
                    client.sendall(data)
            except OSError:
                pass
        threading.Thread(target=down, daemon=True).start()
        sent_of_pdf = None
        while data := client.recv(65536):
            if sent_of_pdf is None and b"%PDF-" in data:
                at = data.index(b"%PDF-")
                server.sendall(data[:at])
                data, sent_of_pdf = data[at:], 0
            if sent_of_pdf is not None:
                data = data[:CUT_AFTER - sent_of_pdf]
                sent_of_pdf += len(data)
            server.sendall(data)
            if sent_of_pdf is not None and sent_of_pdf >= CUT_AFTER:
                break
        for s in (client, server):
            s.shutdown(socket.SHUT_RDWR)
        server.close()
    return converse


def never_answering(client):
    while client.recv(65536):
        pass


@unittest.skipUnless((build_dir() / "prn2pdf").is_file(), "prn2pdf is not built")
class PrintingServiceFaults(E2ETestCase):
    def setUp(self):
        self.work = self.directory()
        self.pdf = self.work / "facture.pdf"
        self.pdf.write_bytes(b"%PDF-1.7\n" + os.urandom(51000) + b"\n%%EOF\n")

    def prn2pdf(self, server_socket):
        started = time.monotonic()
        done = subprocess.run([program("prn2pdf"), "--imprimer=" + QUEUE, "--tel-quel", self.pdf],
                              cwd=self.work, capture_output=True, timeout=120,
                              env={"PATH": "/usr/bin:/bin", "CUPS_SERVER": str(server_socket)})
        return done, time.monotonic() - started

    def test_a_server_that_never_answers_is_given_up_after_30_seconds(self):
        silent = LocalServer(self.directory() / "muet.sock", never_answering)
        self.addCleanup(silent.close)
        done, took = self.prn2pdf(silent.path)
        self.assertEqual(done.returncode, NOT_PRINTED, done.stderr.decode())
        self.assertIn(NO_ANSWER, done.stderr.decode())
        self.assertGreater(took, 29)
        self.assertLess(took, 40)

    @unittest.skipUnless(subprocess.run(["sh", "-c", "command -v lpstat"],
                                        capture_output=True).returncode == 0, "no lpstat")
    def test_a_document_cut_on_its_way_is_not_printed_and_leaves_no_job(self):
        cups = CupsServer(self.directory())
        cups.start()
        self.addCleanup(cups.stop)
        relay = LocalServer(self.directory() / "relais.sock",
                            relay_cutting_the_document(cups.socket))
        self.addCleanup(relay.close)
        done, _ = self.prn2pdf(relay.path)
        self.assertEqual(done.returncode, NOT_PRINTED, done.stderr.decode())
        self.assertIn(NO_ANSWER, done.stderr.decode())
        queued = subprocess.run(["lpstat", "-W", "all", "-o"], capture_output=True, text=True,
                                env={"PATH": "/usr/bin:/bin", **cups.env})
        self.assertEqual(queued.stdout.strip(), "")
        self.assertEqual(cups.jobs(), [])
        # The same document through the server itself is printed: the cut made the difference.
        done, _ = self.prn2pdf(cups.socket)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertEqual(cups.wait_for_jobs(1)[0][1], self.pdf.read_bytes())


if __name__ == "__main__":
    unittest.main()
