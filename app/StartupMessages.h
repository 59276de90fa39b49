#pragma once
// The messages of start-up: the refusals of a launch, of the master data and
// of the data folder's lock, and the notice on shared running numbers. The
// values they quote are file text (cp1252); paths are the system's.

#include "platform/core/LockFile.h"
#include "platform/core/WriteFault.h"

#include <QString>
#include <string>
#include <vector>

// The start-up refusals; the paths as the system names them.
QString LaunchRefusal();
QString MissingMasterFileRefusal(const std::string& masterFile);
QString DamagedMasterFileRefusal(const std::string& masterFile);
QString CompanyNumberIncomplete();
QString FundNumberIncomplete(const std::string& shortName);

// Only a fund that selection can reach gets its store line: the first one in
// slot order with the running number. The others are named, so that nobody
// types their values in vain or wonders why they are not transferred.
QString DuplicateRunningNumberNotice(const std::string& runningNumber, const std::vector<std::string>& unreachable);

// The message for a start on a folder that another copy of this user on this
// computer holds, or is just taking: where to go on, and which file to delete
// when it is sure that no copy works with the folder.
QString SecondCopyRefusal(const std::string& dataDir);

// The message for a folder held from another computer or by another user:
// the lock file, who holds it, and how to release it. An empty computer or
// user is one the lock does not tell.
QString HeldElsewhereRefusal(const std::string& dataDir, const std::string& computer, const std::string& user);

// The message for a folder in which the lock file cannot be made, with the
// reason and what to do about it.
QString UnlockableFolderRefusal(const std::string& dataDir, WriteFault fault);

// The message for a folder, link, pipe or the like in the lock file's place.
QString LockNotAFileRefusal(const std::string& dataDir, LockEntry entry);

// The message for a lock file that cannot be read: who it belongs to, and how
// to release it.
QString UnreadableLockRefusal(const std::string& dataDir, bool noPermission, const std::string& user);
