// The texts of the web downloads, each a plain function: addresses on the
// configured download base, the versions file and its update notice, the
// welcome page's fingerprint, the link file and the start page.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <iosfwd>

// "settings/link_mireval.ini" of the program folder: the window-title
// caption (" - " + "captiontext", or empty) and the download base
// ("downloadbase", empty by default).
struct SLinkSettings
{
    QString caption;
    QString downloadBase;
};
SLinkSettings readLinkSettings(const QString& programFolder);

// base + path as an address (blanks encoded); an invalid address when the
// base is empty or not http(s) with a host, so that nothing is requested.
QUrl downloadUrl(const QString& base, const QString& path);
QString welcomeDownloadPath(const QString& locale);
QString versionsDownloadPath();
QString statDownloadPath(const QString& name, const QString& edition);

// An answer counts when it arrives at most 2000 ms after the start stamp.
bool isDownloadInTime(double elapsedMs);

// The program name, a blank and the edition: the versions file's key prefix.
QString versionPrefix();

// This program's number, 1.21.02653.
constexpr int64_t kOwnVersionNumber = 102102653;

struct SVersionNotice
{
    int major = 0, minor = 0, build = 0;
    QString address;  // "_win_url"
    QString news;     // of the session's language
    // major x 100,000,000 + minor x 100,000 + build, in 64 bits.
    int64_t number() const { return int64_t(major) * 100000000 + int64_t(minor) * 100000 + build; }
};
SVersionNotice readVersionFile(const QString& path, const QString& prefix, const QString& locale);
// The update notice (HTML) when the file names a newer version, else empty.
// The address is a link only when it is https with a host; every text from
// the file is escaped.
QString updateInformationHtml(const SVersionNotice& notice, const QString& prefix);
// Replaces the stored versions file by the text and a line end, all or
// nothing (why says what failed).
bool storeVersionText(const QString& path, const QByteArray& body, QString* why = nullptr);

// The MD5 of the page's text, 32 lower-case hexadecimal digits.
QString welcomeHash(const QByteArray& page);

// The start page on the view background colour (0xRRGGBB).
QString startPageHtml(uint32_t background);

// The translated URL template with every placeholder (any letter case)
// replaced by the code; empty when the result is not an https address with
// a host.
QString webPageAddress(const QString& urlTemplate, const QString& placeholder, const QString& code);
