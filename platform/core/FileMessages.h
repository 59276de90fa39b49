#pragma once
// The messages that name a file that could not be read or written; the write
// message goes on with the reason and what to do. Texts are cp1252.

#include "platform/core/WriteFault.h"

#include <string>

// One sentence on the reason of a write fault, one on what to do; empty for None.
std::string WriteFaultAdvice(WriteFault reason);
// The advice of WriteFault::PathTooLong for a message that has not named
// the file yet: it names its path.
std::string PathTooLongAdvice(const std::string& path);

std::string FileReadErrorMessage(const std::string& path);
std::string FileWriteErrorMessage(const std::string& path, WriteFault reason);
