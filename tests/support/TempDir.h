#pragma once
// A fresh temporary folder per test, with helpers to write and read files
// byte for byte.

#include <QTemporaryDir>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The folder with a trailing "/", so that file names can be appended
    // exactly as the program appends them to its data folder.
    std::string Path() const;
    std::string File(const std::string& name) const { return Path() + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // Names of everything in the folder, sorted.
    std::string Listing() const;

private:
    QTemporaryDir dir_;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
