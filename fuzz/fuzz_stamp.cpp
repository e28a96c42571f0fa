// Reads arbitrary bytes as the kept stamp of the project's file (a working
// file): the reader must take only what the writer writes, and a stamp it
// takes must be written and read again as the same.
#include "core/logic/FileStamp.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Run_Save_Open::FileStamp stamp = Run_Save_Open::StampFromBytes(bytes);
    if (!stamp.isNull() && Run_Save_Open::StampFromBytes(Run_Save_Open::StampBytes(stamp)) != stamp)
        std::abort();
    return 0;
}
