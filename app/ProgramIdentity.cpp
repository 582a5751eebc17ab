#include "app/ProgramIdentity.h"

#ifdef __EMSCRIPTEN__

namespace app {

// A WebAssembly module carries no build identifier: the page checks its content at every start.
std::string ProgramIdentity() { return {}; }

}  // namespace app

#else

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <string_view>

namespace app {
namespace {

// The GNU build-id note among the notes of one loaded segment.
std::string BuildIdInNotes(const unsigned char* notes, size_t size) {
  size_t at = 0;
  const auto aligned = [](size_t n) { return (n + 3) & ~size_t{3}; };
  while (at + sizeof(ElfW(Nhdr)) <= size) {
    const auto* header = reinterpret_cast<const ElfW(Nhdr)*>(notes + at);
    const size_t name = at + sizeof(ElfW(Nhdr));
    const size_t description = name + aligned(header->n_namesz);
    const size_t next = description + aligned(header->n_descsz);
    if (next > size) break;
    if (header->n_type == NT_GNU_BUILD_ID && header->n_namesz == 4 &&
        std::string_view(reinterpret_cast<const char*>(notes + name), 4) ==
            std::string_view("GNU\0", 4)) {
      std::string hex;
      for (size_t i = 0; i < header->n_descsz; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", notes[description + i]);
        hex += digits;
      }
      return hex;
    }
    at = next;
  }
  return {};
}

}  // namespace

std::string ProgramIdentity() {
  std::string identity;
  // The first object the loader lists is the executable itself.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) -> int {
        auto& found = *static_cast<std::string*>(data);
        for (ElfW(Half) i = 0; i < info->dlpi_phnum && found.empty(); ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_NOTE) continue;
          found = BuildIdInNotes(
              reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr),
              segment.p_memsz);
        }
        return 1;
      },
      &identity);
  return identity;
}

}  // namespace app

#endif
