#include "common/AppStyle.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace qm {

void UseApplicationStyle()
{
#ifndef Q_OS_WIN
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
#endif
}

} // namespace qm
