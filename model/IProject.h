// Everything that stores itself in a project file: participants register in
// one program-wide table of eight slots on construction and leave it on
// destruction; the project writer and reader broadcast save and restore to
// them in slot order.
#pragma once

#include <QString>

class QSettings;

class IProject
{
public:
    IProject();
    virtual ~IProject();
    IProject(const IProject&) = delete;
    IProject& operator=(const IProject&) = delete;

    virtual void Save(QSettings* settings, const QString& dataFolder) = 0;
    virtual void Load(QSettings* settings, const QString& dataFolder) = 0;

    // Leaves the table for good: an object made for display only (a browser's
    // series) is neither saved nor loaded and keeps no slot from the document.
    void withdrawFromProjects();

    static void SaveAll(QSettings* settings, const QString& dataFolder);
    static void LoadAll(QSettings* settings, const QString& dataFolder);
    // Set while LoadAll runs.
    static bool isLoading();

    static constexpr int kSlots = 8;
};
