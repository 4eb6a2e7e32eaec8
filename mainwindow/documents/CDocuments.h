// The main window's document commands: opening images, saving the result,
// projects, undo points, messages and sending. The main window owns one and
// forwards its slots; everything it needs of the window goes through the host.
#pragma once

#include <QString>

#include <cstdint>

class IDocumentHost;
struct SCropData;

class CDocuments
{
public:
    explicit CDocuments(IDocumentHost* host) : m_pHost(host) {}

    // Saving the result image. An empty path asks the user; the send flag
    // marks a save made for sending. True when the file was written.
    bool saveResultImage(const QString& path = QString(), bool send = false);
    bool writeResultImage(const QString& path, const uint16_t* image, unsigned quality, bool blend,
                          int width, int height, const QString& masterPath, const SCropData* crop);

private:
    QString askResultPath(SCropData* crop, bool* useCrop, bool send);
    bool offerFullSize(bool send);

    IDocumentHost* m_pHost;
};
