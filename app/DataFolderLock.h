#pragma once
// One copy of the program per data folder: two copies on the same folder
// would each load the store file and then overwrite each other's entries on
// saving. The lock is a file in the data folder, held while the window is
// open: closing it (which the window never refuses) ends the program's use of
// the folder.

#include <QLockFile>
#include <QObject>
#include <string>

inline constexpr const char* LockFileName = "BNWZW.LCK";

class DataFolderLock : public QObject {
public:
    // Takes the lock of dataDir (a path as the system names it, with its
    // trailing separator). Closing the window releases it, and so does its end.
    DataFolderLock(const std::string& dataDir, QObject* window);

    // The message to end start-up with when another copy holds the folder;
    // empty when this one holds it. A folder in which no lock file can be made
    // (no write access) refuses nothing: no copy can save into it either.
    const std::string& Refusal() const { return refusal_; }
    // True while this copy holds the folder.
    bool Held() const { return lock_.isLocked(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TakeOverUnreadableLock();

    QLockFile lock_;
    std::string refusal_;
};

// The message for a start on a folder that another copy of this user on this
// computer holds.
std::string SecondCopyRefusal(const std::string& dataDir);

// The message for a folder held from another computer or by another user:
// the lock file, who holds it, and how to release it. An empty computer or
// user is one the lock does not tell.
std::string HeldElsewhereRefusal(const std::string& dataDir, const std::string& computer, const std::string& user);
