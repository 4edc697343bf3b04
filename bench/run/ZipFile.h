// Writing a class download's files into a .zip, for the run benches.
#ifndef VORBEL_BENCH_RUN_ZIPFILE_H_
#define VORBEL_BENCH_RUN_ZIPFILE_H_

#include <archive.h>
#include <archive_entry.h>

#include <string>

namespace vorbel_bench {

// Adds a regular file name holding bytes to zip, open for writing.
inline void AddZipFile(archive* zip, const std::string& name, const std::string& bytes) {
  archive_entry* e = archive_entry_new();
  archive_entry_set_pathname(e, name.c_str());
  archive_entry_set_filetype(e, AE_IFREG);
  archive_entry_set_perm(e, 0644);
  archive_entry_set_size(e, static_cast<la_int64_t>(bytes.size()));
  archive_write_header(zip, e);
  archive_write_data(zip, bytes.data(), bytes.size());
  archive_entry_free(e);
}

}  // namespace vorbel_bench

#endif  // VORBEL_BENCH_RUN_ZIPFILE_H_
