#pragma once
// The messages that name a file that could not be read or written; the write
// message goes on with the reason and what to do.

#include "platform/core/WriteFault.h"

#include <QString>
#include <string>

// One sentence on the reason of a write fault, one on what to do; empty for None.
QString WriteFaultAdvice(WriteFault reason);
// The advice of WriteFault::PathTooLong for a message that has not named
// the file yet: it names its path.
QString PathTooLongAdvice(const std::string& path);

QString FileReadErrorMessage(const std::string& path);
QString FileWriteErrorMessage(const std::string& path, WriteFault reason);
