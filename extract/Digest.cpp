/*
 * Hashes bytes with OpenSSL's SHA-256, fed in one or more pieces before a single final read, where
 * a failure at any step sticks and leaves an empty result.
 */
#include "extract/Digest.h"

#include <openssl/evp.h>

namespace vorbel {

Sha256::Sha256() : _context(EVP_MD_CTX_new()) {
  _ok = _context != nullptr && EVP_DigestInit_ex(_context, EVP_sha256(), nullptr) == 1;
}

// Freeing a null context does nothing, so a failed allocation needs no check.
Sha256::~Sha256() { EVP_MD_CTX_free(_context); }

void Sha256::Add(const void* bytes, size_t size) { _ok = _ok && EVP_DigestUpdate(_context, bytes, size) == 1; }

std::string Sha256::Hex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!_ok || EVP_DigestFinal_ex(_context, digest, &size) != 1) return std::string();
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    // High four bits first, so byte 0x3A becomes "3a" and leading zeros stay.
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 15];
  }
  return hex;
}

std::string DigestOf(std::string_view bytes) {
  Sha256 sha;
  sha.Add(bytes);
  return sha.Hex();
}

}  // namespace vorbel
