#pragma once
// The messages that name a file that could not be read or written; the write
// message goes on with the reason and what to do. Texts are cp1252.

#include "platform/core/WriteFault.h"

#include <string>

// One sentence on the reason of a write fault, one on what to do; empty for None.
std::string WriteFaultAdvice(WriteFault reason);

std::string FileReadErrorMessage(const std::string& path);
std::string FileWriteErrorMessage(const std::string& path, WriteFault reason);
