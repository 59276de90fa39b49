#pragma once
// The POSIX side of write faults. Built into the program for Linux only; the
// POSIX file code calls it where a system call failed.

#include "platform/core/WriteFault.h"

// The reason behind the errno of a failed file operation.
WriteFault WriteFaultOfErrno(int error);
