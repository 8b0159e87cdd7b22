// What a screen reader is told the widgets are called, through the accessibility interface that
// it reads.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMap>
#include <QStringList>
#include <QWidget>

namespace polyroots::testing {

inline QString accessibleName(QWidget *widget)
{
    const QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    return interface ? interface->text(QAccessible::Name) : QString();
}

// The widgets under `root` that take the keyboard focus and have no name, or share theirs with
// another such widget, each as "objectName: name"; empty when every one has a name of its own.
// The toolkit's own parts of a widget (object names qt_…, such as a spin box's text line) are
// named through it.
inline QStringList unnamedFocusWidgets(const QWidget &root)
{
    QMap<QString, QStringList> byName;
    for (QWidget *widget : root.findChildren<QWidget *>()) {
        if (widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(&root))
            byName[accessibleName(widget)] << widget->objectName();
    }
    QStringList faults;
    for (auto entry = byName.cbegin(); entry != byName.cend(); ++entry) {
        if (entry.key().isEmpty() || entry.value().size() > 1) {
            for (const QString &object : entry.value())
                faults << object + QStringLiteral(": ") + entry.key();
        }
    }
    return faults;
}

} // namespace polyroots::testing
