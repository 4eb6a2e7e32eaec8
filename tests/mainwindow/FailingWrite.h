// Writes into the files a test names meet a disk that fills up while the
// object lives: the first write into such a file writes half of its bytes
// and says so, every later one writes nothing and reports ENOSPC; writes
// into other files go through. The test program replaces the system's write functions
// (write, pwrite) for this, so that the fault reaches the program's own
// writers and the toolkit's alike, at the write a test aims at.
#pragma once

#include <QString>

#include <functional>

class CFailingWrite {
public:
    // `fails` gets the path of the file being written (a writer's temporary
    // file is named after its target and lies beside it).
    using FFails = std::function<bool(const QString& path)>;
    explicit CFailingWrite(FFails fails);
    ~CFailingWrite();
    CFailingWrite(const CFailingWrite&) = delete;
    CFailingWrite& operator=(const CFailingWrite&) = delete;
    // How many writes were refused so far.
    int refused() const;
};
