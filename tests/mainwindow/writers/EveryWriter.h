// The table of every file the program writes: each row is one writer, as the
// program calls it. The table checks that a write the disk cuts short is
// told as failed and leaves the previous file byte for byte.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

struct SWriterRow {
    std::string name;
    // The file the row writes (absolute, under the test's HOME).
    std::function<QString()> file;
    // Writes the file with its first contents, with room on the disk.
    std::function<void()> writeFirst;
    // Writes other contents, as the program does when the user changed
    // something. Returns true when the program counts the file as written:
    // it reported success and told the user nothing (for writes the user
    // asked for) or logged nothing (for writes the program makes itself).
    std::function<bool()> writeChanged;
};

// Options, presets, statistics, window state, view and tool settings.
std::vector<SWriterRow> settingsWriterRows();
// A project's side files, its timeline.ini and undo-point INI files, and
// copies of undo points.
std::vector<SWriterRow> projectWriterRows();
// Start-up files, add-ons, web and family files, file-type registration, the
// plug-in hand-back file, the OpenCL speed check.
std::vector<SWriterRow> programWriterRows();
