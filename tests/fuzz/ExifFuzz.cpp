// libFuzzer entry: the EXIF reader must survive any bytes.
#include "util/exif/ExifInfo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vn::ExifInfo info({data, size});
    const int o = info.orientation();
    if (o != 1 && o != 3 && o != 6 && o != 8) __builtin_trap();
    return 0;
}
