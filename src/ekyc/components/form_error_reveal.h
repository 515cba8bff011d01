#pragma once
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace ekyc {

// Brings the first field in error of a form page into view. A field in error is a visible item
// whose property `fieldInError` is true (the module's text fields and place boxes have one; a
// screen adds it to a choice row); the first is the one highest on the page. A form calls
// `reveal()` after a submission: the errors the check raised are laid out first, then the page
// scrolls so that the field, the label above it and the error line under it are in sight.
class FormErrorReveal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // the form's Flickable
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)

public:
    // room kept above the field (its label) and under it (its error line)
    static constexpr qreal labelRoom = 48;
    static constexpr qreal errorRoom = 40;

    using QObject::QObject;

    QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);

    // Once the event loop has settled what the submission changed (the fields take their new
    // errors one turn later), scrolls to the first field in error; nothing when there is none.
    Q_INVOKABLE void reveal();
    // The same at once; whether a field in error was found.
    Q_INVOKABLE bool revealNow();

signals:
    void flickableChanged();

private:
    QPointer<QQuickItem> m_flickable;
};

} // namespace ekyc
