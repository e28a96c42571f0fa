/*
 * Ignores SIGXFSZ and lowers the soft file-size limit, saving both previous settings for the
 * destructor to restore.
 */
#include "FileSizeLimit.h"

#include <QTest>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previousAction_);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit changes; setrlimit fails if bytes exceeds the hard limit.
    limited.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
        QTest::qFail("the file-size limit could not be set", __FILE__, __LINE__);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &previous_);
    sigaction(SIGXFSZ, &previousAction_, nullptr);
}
