#!/usr/bin/env python3
"""A document server for the HTTP tests, on 127.0.0.1 at a free port, which it prints first
("PORT <n>"). It records every request (line, headers, body) and answers by path:

  /status/N            status N, body "status N" (no Location, also for 3xx)
  /redirect?to=URL     302 to URL
  /bytes/N             N bytes (Content-Length), byte ranges honoured
  /digest              Digest 401 until the user "user" with password "secret" answers
  /chunked             a chunked body of three pieces
  /trickle?pieces=N    N pieces, 100 ms apart
  /drop/K/NAME         closes the connection without an answer K times for NAME, then 200
  /silent?seconds=S    waits S seconds before answering
  /huge-length         announces 10 GB and sends without end
  /endless             a body without a length that never ends
  /bigheaders          a header block over 1 MB
  /badstatus           the status line "HTTP/1.1 abc"
  /zero                a body with a zero byte in it
  /text?body=T         the text T
  /header?name=N&value=V  200 with the header line "N: V"
  /_log                every request recorded so far (not itself recorded); /_reset empties it
  anything else        200 and "ok <path>"

With --proxy every request is answered 407 with a Basic-only Proxy-Authenticate.

With --documents FOLDER it is also a document server: a request to /dms with the parameter "oxumethod"
(in the query, the form parts of a multipart body, or the header lines of a plain POST) is one
operation on the markups and stamp templates stored in FOLDER, answered in the server's line
formats. Besides:

  /_ops                every operation so far, one a line: "<oxumethod> <parameters as a query>"
                       with " file=<part>:<file name>:<type>:<size>" for an uploaded file part
  /_body               the raw body of the last recorded request
  /_answer?method=M    (POST) from now on operation M answers the posted bytes; with
                       "queue=1" the bytes join a queue of answers, given in turn, the last
                       one kept; "delay=S" answers after S seconds, "endless=1" never ends

Operations of documents the server publishes, from FOLDER:

  serverproperties     the posted lines back, each "name=value" as "name=value"
  isready              "TRUE csf" when the composition's folder holds Index.csf, else "TRUE xdl"
  getxdl, getdl        FOLDER/published/<compositionid quoted>/Index.csf or Index.xdl, or the
                       "dlname" there
  getmultisource       FOLDER/sources/page<page>
  serverdocsourceretriever  FOLDER/files/<last element of "file">, byte ranges honoured
  /files/NAME          FOLDER/files/NAME as it is (404 without it), byte ranges honoured
  getsecurityxml       FOLDER/security.xml, the containers' security settings (404 without it)
  exportpdf, exporttif, exportcsf, outputtextcomparereport
                       the uploaded file kept as FOLDER/exports/<last element of "filename">
"""
import argparse
import email
import email.policy
import hashlib
import http.server
import os
import socket
import sys
import threading
import time
import urllib.parse

RECORD = []
RECORD_LOCK = threading.Lock()
LAST_BODY = [b""]
OPERATIONS = []
ANSWERS = {}
DOCUMENTS = [None]
DROPS = {}
REALM = "docs"
NONCE = "4f1c2a"


def digest_ok(header, method, uri):
    if not header or not header.startswith("Digest "):
        return False
    fields = {}
    for part in header[7:].split(","):
        if "=" in part:
            k, v = part.strip().split("=", 1)
            fields[k] = v.strip('"')
    if fields.get("username") != "user":
        return False
    h = lambda s: hashlib.md5(s.encode()).hexdigest()
    ha1 = h("user:%s:secret" % REALM)
    ha2 = h("%s:%s" % (method, fields.get("uri", uri)))
    if "qop" in fields:
        want = h(":".join([ha1, fields.get("nonce", ""), fields.get("nc", ""), fields.get("cnonce", ""), fields["qop"], ha2]))
    else:
        want = h(":".join([ha1, fields.get("nonce", ""), ha2]))
    return fields.get("response") == want


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    proxy_mode = False

    def log_message(self, *args):
        pass

    def setup(self):
        super().setup()
        # Headers and body go in separate writes; without this a client that keeps the
        # connection waits for the delayed acknowledgement between them.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def record(self, body):
        with RECORD_LOCK:
            LAST_BODY[0] = body
            RECORD.append("REQUEST %s\r\n%s\r\n%s\r\nEND\r\n" % (
                self.requestline, str(self.headers).rstrip("\n").replace("\n", "\r\n"),
                body.decode("utf-8", "replace")))

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        url = urllib.parse.urlsplit(self.path)
        path, query = url.path, urllib.parse.parse_qs(url.query)
        if path == "/_log":
            with RECORD_LOCK:
                text = "".join(RECORD)
            return self.answer(200, text.encode())
        if path == "/_reset":
            with RECORD_LOCK:
                RECORD.clear()
                OPERATIONS.clear()
            return self.answer(200)
        if path == "/_ops":
            with RECORD_LOCK:
                text = "".join(line + "\n" for line in OPERATIONS)
            return self.answer(200, text.encode())
        if path == "/_body":
            with RECORD_LOCK:
                return self.answer(200, LAST_BODY[0])
        if path == "/_answer":
            method = query["method"][0]
            with RECORD_LOCK:
                queue = ANSWERS.setdefault(method, [])
                if "queue" not in query:
                    queue.clear()
                queue.append((b"\0endless" if "endless" in query else body, float(query.get("delay", ["0"])[0])))
            return self.answer(200)
        self.record(body)
        if DOCUMENTS[0] is not None and path == "/dms":
            params, files = self.operation_parameters(query, body)
            if "oxumethod" in params:
                return self.document_operation(params, files)
        if DOCUMENTS[0] is not None and path.startswith("/files/"):
            name = os.path.basename(urllib.parse.unquote(path[len("/files/"):]))
            return self.send_file(os.path.join(DOCUMENTS[0], "files", name))
        if self.proxy_mode:
            return self.answer(407, b"proxy says no", [("Proxy-Authenticate", 'Basic realm="proxy"')])
        parts = path.strip("/").split("/")
        if parts[0] == "status":
            n = int(parts[1])
            return self.answer(n, b"status %d" % n)
        if parts[0] == "redirect":
            return self.answer(302, b"moved", [("Location", query["to"][0])])
        if parts[0] == "bytes":
            return self.send_bytes(int(parts[1]))
        if parts[0] == "digest":
            if digest_ok(self.headers.get("Authorization"), self.command, self.path):
                return self.answer(200, b"welcome")
            return self.answer(401, b"who are you", [
                ("WWW-Authenticate", 'Digest realm="%s", nonce="%s", qop="auth", algorithm=MD5' % (REALM, NONCE)),
                ("WWW-Authenticate", 'Basic realm="%s"' % REALM)])
        if parts[0] == "chunked":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for piece in (b"first ", b"second ", b"third"):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.wfile.flush()
            self.wfile.write(b"0\r\n\r\n")
            return
        if parts[0] == "trickle":
            pieces = int(query.get("pieces", ["5"])[0])
            self.send_response(200)
            self.send_header("Content-Length", str(pieces))
            self.end_headers()
            for _ in range(pieces):
                self.wfile.write(b"t")
                self.wfile.flush()
                time.sleep(0.1)
            return
        if parts[0] == "drip":
            # `count` bytes, one every `every` seconds: a body that crawls but never falls silent.
            count = int(query.get("count", ["30"])[0])
            every = float(query.get("every", ["0.5"])[0])
            self.send_response(200)
            self.send_header("Content-Length", str(count))
            self.end_headers()
            try:
                for _ in range(count):
                    self.wfile.write(b"d")
                    self.wfile.flush()
                    time.sleep(every)
            except OSError:
                pass
            return
        if parts[0] == "steady":
            # `pieces` pieces of 8 KB, four a second: quick enough, but long.
            pieces = int(query.get("pieces", ["40"])[0])
            self.send_response(200)
            self.send_header("Content-Length", str(pieces * 8192))
            self.end_headers()
            try:
                for _ in range(pieces):
                    self.wfile.write(b"s" * 8192)
                    self.wfile.flush()
                    time.sleep(0.25)
            except OSError:
                pass
            return
        if parts[0] == "loop":
            return self.answer(302, b"again", [("Location", "/loop")])
        if parts[0] == "longheader":
            return self.answer(200, b"", [("X-Long", "v" * (1 << 20))])
        if parts[0] == "drop":
            key = parts[2]
            with RECORD_LOCK:
                DROPS[key] = DROPS.get(key, 0) + 1
                count = DROPS[key]
            if count <= int(parts[1]):
                self.close_connection = True
                self.connection.shutdown(2)
                return
            return self.answer(200, b"answered on try %d" % count)
        if parts[0] == "silent":
            time.sleep(float(query["seconds"][0]))
            return self.answer(200, b"late")
        if parts[0] in ("huge-length", "endless"):
            return self.send_endless(10 * 1024 ** 3 if parts[0] == "huge-length" else None)
        if parts[0] == "bigheaders":
            self.send_response(200)
            line = "v" * 100
            for i in range(12000):
                self.send_header("X-Filler-%d" % i, line)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if parts[0] == "badstatus":
            self.wfile.write(b"HTTP/1.1 abc\r\nContent-Length: 0\r\n\r\n")
            self.close_connection = True
            return
        if parts[0] == "zero":
            return self.answer(200, b"before\x00after")
        if parts[0] == "header":
            return self.answer(200, b"", [(query["name"][0], query["value"][0])])
        if parts[0] == "text":
            return self.answer(200, query["body"][0].encode())
        return self.answer(200, ("ok " + path).encode())

    def send_bytes(self, size):
        start, end = 0, size - 1
        rng = self.headers.get("Range")
        status = 200
        if rng and rng.startswith("bytes="):
            a, _, b = rng[6:].partition("-")
            start, end, status = int(a or 0), int(b) if b else size - 1, 206
        self.send_response(status)
        self.send_header("Content-Length", str(end - start + 1))
        if status == 206:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, end, size))
        self.end_headers()
        if self.command == "HEAD":
            return
        block = bytes(range(256)) * 256
        at = start
        while at <= end:
            offset = at % len(block)
            piece = block[offset:offset + min(end - at + 1, len(block) - offset)]
            self.wfile.write(piece)
            at += len(piece)

    def send_endless(self, announced=None):
        """A body that never ends, announced as `announced` bytes when given."""
        self.send_response(200)
        if announced is not None:
            self.send_header("Content-Length", str(announced))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        block = b"x" * 65536
        try:
            while True:
                self.wfile.write(block)
        except OSError:
            return

    def send_file(self, path):
        try:
            with open(path, "rb") as stored:
                data = stored.read()
        except OSError:
            return self.answer(404, b"no such file")
        rng = self.headers.get("Range")
        if rng and rng.startswith("bytes="):
            a, _, b = rng[6:].partition("-")
            start = int(a or 0)
            end = min(int(b) if b else len(data) - 1, len(data) - 1)
            if start >= len(data):
                return self.answer(416, b"")
            return self.answer(206, data[start:end + 1],
                               [("Content-Range", "bytes %d-%d/%d" % (start, end, len(data)))])
        return self.answer(200, data)

    def published_operation(self, method, params, files):
        """The operations of published documents, answered; False for any other."""
        folder = DOCUMENTS[0]
        if method == "serverproperties":
            self.answer(200, next(iter(files.values()), ("", "", b""))[2])
            return True
        composition = os.path.join(folder, "published", urllib.parse.quote(params.get("compositionid", ""), safe=""))
        sealed = os.path.exists(os.path.join(composition, "Index.csf"))
        if method == "isready":
            self.answer(200, b"TRUE csf" if sealed else b"TRUE xdl")
            return True
        if method in ("getxdl", "getdl"):
            main = "Index.csf" if sealed else "Index.xdl"
            name = os.path.basename(params.get("dlname", main)) if method == "getdl" else main
            self.send_file(os.path.join(composition, name))
            return True
        if method == "getmultisource":
            self.send_file(os.path.join(folder, "sources", "page" + os.path.basename(params.get("page", ""))))
            return True
        if method == "getsecurityxml":
            self.send_file(os.path.join(folder, "security.xml"))
            return True
        if method == "serverdocsourceretriever":
            name = os.path.basename(params.get("file", "").replace("\\", "/"))
            self.send_file(os.path.join(folder, "files", name))
            return True
        return False

    def operation_parameters(self, query, body):
        """The request's parameters and its uploaded file parts (name -> (file name, type, bytes))."""
        params = {k: v[0] for k, v in query.items()}
        files = {}
        kind = self.headers.get("Content-Type", "")
        if self.command == "POST" and kind.startswith("multipart/form-data"):
            message = email.message_from_bytes(b"Content-Type: " + kind.encode() + b"\r\n\r\n" + body,
                                               policy=email.policy.default)
            for part in message.iter_parts():
                name = part.get_param("name", header="content-disposition")
                data = part.get_payload(decode=True) or b""
                filename = part.get_param("filename", header="content-disposition")
                if filename is None and part.get("Content-Transfer-Encoding") is None:
                    params[name] = data.decode("utf-8")
                else:
                    files[name] = (filename or "", part.get_content_type(), data)
        elif self.command == "POST":
            for name, value in self.headers.items():
                params.setdefault(name.lower(), urllib.parse.unquote(value))
            if body:
                files["body"] = ("", kind, body)
        return params, files

    def document_operation(self, params, files):
        method = params["oxumethod"]
        line = method + " " + urllib.parse.urlencode(sorted((k, v) for k, v in params.items() if k != "oxumethod"))
        for part, (filename, kind, data) in sorted(files.items()):
            line += " file=%s:%s:%s:%d" % (part, filename, kind, len(data))
        with RECORD_LOCK:
            OPERATIONS.append(line)
            queue = ANSWERS.get(method)
            canned, delay = (queue.pop(0) if len(queue) > 1 else queue[0]) if queue else (None, 0)
        if delay:
            time.sleep(delay)
        if canned == b"\0endless":
            return self.send_endless()
        if canned is not None:
            return self.answer(200, canned)
        if self.published_operation(method, params, files):
            return
        folder = DOCUMENTS[0]
        upload = next(iter(files.values()), ("", "", b""))[2]
        stamp = "stamptemplate" in method
        kind = "stamps" if stamp else "markups"
        name = params.get("stamptemplatename" if stamp else "markupname", "")
        store = os.path.join(folder, kind)
        os.makedirs(store, exist_ok=True)
        safe = urllib.parse.quote(name, safe="")
        if method in ("markuplist", "stamptemplatelist"):
            lines = sorted(n for n in os.listdir(store) if not n.endswith(".native"))
            text = "".join(open(os.path.join(store, n + ".native")).read() + "\n" for n in lines)
            return self.answer(200, text.encode())
        if method in ("createmarkup", "updatemarkup", "createdxfmarkup", "createstamptemplate", "updatestamptemplate"):
            with open(os.path.join(store, safe), "wb") as out:
                out.write(upload)
            native = "%s|%s|%d" % (name, params.get("username") or "none", int(time.time()))
            with open(os.path.join(store, safe + ".native"), "w") as out:
                out.write(native)
            return self.answer(200, native.encode() if method.startswith("create") else b"saved")
        if method in ("getmarkup", "getstamptemplate", "insertstamptemplate"):
            try:
                with open(os.path.join(store, safe), "rb") as stored:
                    return self.answer(200, stored.read())
            except OSError:
                return self.answer(404, b"no such " + kind.encode())
        if method in ("exportpdf", "exporttif", "exportcsf", "outputtextcomparereport"):
            exported = os.path.basename(params.get("filename", "").replace("\\", "/"))
            if exported in ("", ".", ".."):
                return self.answer(400, b"no file name")
            os.makedirs(os.path.join(folder, "exports"), exist_ok=True)
            with open(os.path.join(folder, "exports", exported), "wb") as out:
                out.write(upload)
            return self.answer(200, b"saved")
        if method == "haspermission":
            return self.answer(200, b"true")
        if method == "dbvalue":
            return self.answer(200, ("value of " + params.get("dbparameter", "")).encode())
        if method == "getlasterror":
            return self.answer(200, b"the server's last error")
        return self.answer(200, b"")

    do_GET = do_POST = do_HEAD = do_PUT = handle_any


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--proxy", action="store_true", help="answer 407 to every request")
    parser.add_argument("--documents", metavar="FOLDER", help="also a document server over FOLDER")
    args = parser.parse_args()
    Handler.proxy_mode = args.proxy
    DOCUMENTS[0] = args.documents
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
