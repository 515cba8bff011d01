#pragma once
#include <QList>
#include <QUrl>

namespace ekyc {

// Opens an address outside the module (the system's browser or handler), after asking whether it
// can be opened at all.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool canOpen(const QUrl &url) const = 0;
    // False when the system could not open it after all.
    virtual bool open(const QUrl &url) = 0;
};

// The desktop's handlers (QDesktopServices). Web addresses only: a link of the module is always
// an absolute http or https address.
class DesktopUrlOpener : public UrlOpener {
public:
    bool canOpen(const QUrl &url) const override;
    bool open(const QUrl &url) override;
};

// Writes down what it was asked to open, for tests; `openable` decides what canOpen answers.
class RecordingUrlOpener : public UrlOpener {
public:
    bool canOpen(const QUrl &url) const override { return openable && url.isValid(); }
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    bool openable = true;
    QList<QUrl> opened;
};

} // namespace ekyc
