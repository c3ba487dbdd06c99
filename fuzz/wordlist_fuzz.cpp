// Fuzz target: any bytes as a teacher's sheet file, whatever format they
// look like. The reader must end, and the list written from what it kept
// must load back exactly (list_check.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "list_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckList(wordlist::ReadSheet(bytes));
    return 0;
}
