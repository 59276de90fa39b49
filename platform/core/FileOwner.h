#pragma once
// Who a file belongs to: the lock of the data folder tells the clerk which
// user holds the folder, and a lock of another user is never taken as one's own.

#include <QString>
#include <string>

// The name of the user who owns the file (the system's number for the user
// where it knows no name); empty when the system cannot tell. Paths are the
// system's.
std::string FileOwnerName(const std::string& path);

// True when the file belongs to the user running the program, or when the
// system cannot tell.
bool OwnedByThisUser(const std::string& path);

// This computer's name as a lock file (QLockFile) gives it: Windows names the
// computer otherwise (COMPUTERNAME) than its host name in the network.
QString ThisComputerInALock();
