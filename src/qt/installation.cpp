#include "qt/installation.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include "app/build_info.h"

namespace vt::qt {

void identifyApplication() {
    QApplication::setApplicationName("Vantrope");
    QApplication::setApplicationVersion(kVersion);
    QApplication::setDesktopFileName(kDesktopId);
    // The icon is built into the program, so that a copy run where it was built, or
    // installed where the icon theme does not look, still shows it.
    QIcon icon;
    for (int size : {48, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(kDesktopId));
    QApplication::setWindowIcon(icon);
}

std::string installedReadme() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(programDir.absoluteFilePath(kReadmeFromProgram)).toStdString();
}

}  // namespace vt::qt
