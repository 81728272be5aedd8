// libFuzzer target: any bytes as pasted text for the design code reader. The reader must neither
// crash nor read out of bounds, must leave its record alone unless it read a code, and whatever
// it reads must write back to a code within the length limit that reads as the same design.

#include "model/design_code.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DesignCode untouched;
    untouched.kb_level = 7;
    DesignCode code = untouched;
    if (read_design_code(text, code) != CodeRead::Read) {
        if (!(code == untouched)) {
            std::fputs("a refused code changed the record\n", stderr);
            std::abort();
        }
        return 0;
    }
    DesignCodeText rewritten;
    DesignCode again;
    if (!write_design_code(code, rewritten) || rewritten.size() > MaxDesignCodeLength ||
        read_design_code(rewritten.view(), again) != CodeRead::Read || !(again == code)) {
        std::fputs("a code read does not write back as itself\n", stderr);
        std::abort();
    }
    return 0;
}
