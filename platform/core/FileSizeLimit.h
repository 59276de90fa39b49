#pragma once

// A write beyond the file-size limit (ulimit -f) would otherwise kill the
// process on the spot (SIGXFSZ); with this it fails like any other write, so
// its message names the file and the old file stays whole. Windows has no
// such limit, and nothing to do there.
void LetWritesBeyondTheFileSizeLimitFail();
