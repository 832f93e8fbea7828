#include "common/AppStyle.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace qm {

void UseApplicationStyle()
{
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
}

} // namespace qm
