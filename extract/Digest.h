// SHA-256 digests in hexadecimal, of texts the program must recognise again:
// converted texts in the cache, documents whose pairs a teacher has marked.
#ifndef VORBEL_EXTRACT_DIGEST_H_
#define VORBEL_EXTRACT_DIGEST_H_

#include <cstddef>
#include <string>
#include <string_view>

typedef struct evp_md_ctx_st EVP_MD_CTX;

namespace vorbel {

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Add(const void* bytes, size_t size);
  void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }

  // The digest in lower-case hexadecimal (64 digits), or "" when the library
  // failed.
  std::string Hex();

 private:
  EVP_MD_CTX* _context;  // owned
  bool _ok = false;      // every call so far succeeded
};

// The digest of bytes, as Sha256::Hex gives it.
std::string DigestOf(std::string_view bytes);

}  // namespace vorbel

#endif  // VORBEL_EXTRACT_DIGEST_H_
