#pragma once
// A full disk without root: while this lives, a write that would take any
// file of this process past `bytes` fails with EFBIG (SIGXFSZ ignored), as a
// write to a full disk fails with ENOSPC. The limit is lifted again at the
// end of the scope, also when a check fails in it.
#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit previous_{};
    struct sigaction previousAction_{};
};
