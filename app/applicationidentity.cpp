// Who the running program is to the desktop.
#include "app/applicationidentity.h"

#include <QApplication>
#include <QIcon>

namespace polyroots {

void setApplicationIdentity()
{
    QApplication::setOrganizationName(QStringLiteral("polyroots"));
    QApplication::setApplicationName(QStringLiteral("polyroots"));
    QApplication::setApplicationVersion(QStringLiteral(POLYROOTS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(POLYROOTS_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/" POLYROOTS_APP_ID ".svg")));
}

} // namespace polyroots
