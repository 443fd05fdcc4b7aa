// Packages as a package server makes them and keys as an administrator does: zip archives
// written by Python's zipfile, EC key pairs and detached SHA-256 signatures (FILE.sig) made with
// the openssl program.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace wrappertest {

inline int Quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// KEY.pem (private) and the public key at `publicKey`; true when both were made.
inline bool MakeKeyPair(const std::string& key, const std::string& publicKey) {
  return Quietly("openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out '" + key + ".pem'") == 0 &&
         Quietly("openssl pkey -in '" + key + ".pem' -pubout -out '" + publicKey + "'") == 0;
}

// FILE.sig, made with KEY.pem.
inline bool Sign(const std::string& key, const std::string& file) {
  return Quietly("openssl dgst -sha256 -sign '" + key + ".pem' -out '" + file + ".sig' '" + file + "'") == 0;
}

// A zip archive at `path`, written by `body` with `z` open on it for writing; true when made.
inline bool WriteZip(const std::string& path, const std::string& body) {
  const std::string script = "import zipfile\nz = zipfile.ZipFile('" + path + "', 'w', zipfile.ZIP_DEFLATED)\n" +
                             body + "\nz.close()\n";
  if (FILE* file = std::fopen((path + ".py").c_str(), "w")) {
    std::fputs(script.c_str(), file);
    std::fclose(file);
  }
  return Quietly("python3 '" + path + ".py'") == 0;
}

}  // namespace wrappertest
