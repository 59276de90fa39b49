#include "platform/core/FileSizeLimit.h"

// Windows limits no process's file size: a write fails only when the disk is full.
void LetWritesBeyondTheFileSizeLimitFail()
{
}
