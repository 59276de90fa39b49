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

    // True when another running copy holds the folder. A folder in which no
    // lock file can be made (no write access) refuses nothing: no copy can
    // save into it either.
    bool HeldByAnotherCopy() const { return heldByAnotherCopy_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLockFile lock_;
    bool heldByAnotherCopy_ = false;
};

// The message for a start on a folder that another copy holds.
std::string SecondCopyRefusal(const std::string& dataDir);
