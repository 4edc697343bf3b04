/*
 * Weighs the memory a run's pairs would take against what the machine has free, and words the
 * refusal when it falls short. MostTrigrams bounds a document's trigrams from its file size, the
 * kind of figure MemoryRefusal takes as trigramsEach, and AvailableMemory supplies the other side
 * of the comparison. An unknown amount of free memory, 0, lets the run through.
 */
#include "run/MemoryCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace vorbel {

namespace {

// Bytes in the units a reader knows: "850 MB", "2.4 GB".
std::string FormatBytes(unsigned long long bytes) {
  char text[32];
  const double mb = static_cast<double>(bytes) / 1e6;
  if (mb < 1000) {
    // At least 1, so that a small need is not printed as "0 MB".
    std::snprintf(text, sizeof text, "%.0f MB", std::max(mb, 1.0));
  } else {
    std::snprintf(text, sizeof text, "%.1f GB", mb / 1000);
  }
  return text;
}

}  // namespace

unsigned long long AvailableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key, unit;
  unsigned long long kilobytes = 0;
  while (meminfo >> key >> kilobytes) {
    // Drops the rest of the line, whether or not it has a unit, so that the next read starts at a
    // key.
    std::getline(meminfo, unit);
    if (key == "MemAvailable:") return kilobytes * 1024;
  }
  // Reached when /proc/meminfo cannot be read or has no MemAvailable line.
  const long pages = ::sysconf(_SC_AVPHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(size) : 0;
}

std::string MemoryRefusal(long long newDocuments, long long documents, long long trigramsEach,
                          unsigned long long heldBytesPerPair, unsigned long long available, long long* fit) {
  const auto need = [&](long long fresh, long long all) {
    return DocumentList::CounterBytesFor(fresh, all, trigramsEach) +
           static_cast<unsigned long long>(DocumentList::PairsFor(fresh, all)) * heldBytesPerPair;
  };
  // Stays -1 when the run is not refused: no limit was worked out.
  if (fit != nullptr) *fit = -1;
  const unsigned long long needed = need(newDocuments, documents);
  if (available == 0 || needed <= available) return "";
  // The most documents of a run without archive that fit.
  long long low = 1, high = documents;
  while (low < high) {
    // Rounded up, or the loop would not end: with low 1 and high 2, rounding down gives 1 again
    // and low = middle changes nothing.
    const long long middle = low + (high - low + 1) / 2;
    if (need(middle, middle) <= available) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  if (fit != nullptr) *fit = low;
  return "Comparing " + std::to_string(DocumentList::PairsFor(newDocuments, documents)) + " pairs needs " +
         FormatBytes(needed) + " of memory, more than the " + FormatBytes(available) +
         " this computer has free. At most " + std::to_string(low) +
         " documents fit in one run; compare the others as archive documents, which are compared with the new "
         "documents only.";
}

long long MostTrigrams(const DocumentList& list) {
  long long most = 0;
  for (int i = 0; i < list.Size(); ++i) {
    const Document* document = list.GetDocument(i);
    struct stat st;
    if (::stat(document->GetPathname().c_str(), &st) != 0) continue;
    const long long bytes = static_cast<long long>(st.st_size);
    // Running text of 5 bytes such as "a b c" has at most 3 tokens, hence the rounding up.
    most = std::max(most, document->IsTextType() ? (bytes + 1) / 2 : bytes);
  }
  return most;
}

}  // namespace vorbel
