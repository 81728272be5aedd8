#include "ui/widgets.h"

#include <QImage>
#include <QPixmap>

namespace kvz {

QLabel* makeLabel(const QString& name, const QString& caption, QWidget* parent, Emphasis emphasis) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    if (emphasis != Emphasis::Plain) {
        QFont font = label->font();
        font.setBold(true);
        font.setUnderline(emphasis == Emphasis::BoldUnderlined);
        label->setFont(font);
    }
    return label;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

SizedList::SizedList(const QString& name, QSize size, QWidget* parent)
    : QListWidget(parent), hint(size) {
    setObjectName(name);
}

QFrame* makeLine(Qt::Orientation orientation, QWidget* parent, QFrame::Shadow shadow) {
    auto* line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(shadow);
    return line;
}

QLabel* makePictureBox(const QString& name, QSize size, bool stretched, QWidget* parent) {
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setFixedSize(size);
    box->setScaledContents(stretched);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return box;
}

bool loadPicture(QLabel* box, const QString& fileName) {
    QImage image;
    if (fileName.isEmpty() || !image.load(fileName)) {
        box->clear();
        return false;
    }
    box->setPixmap(QPixmap::fromImage(image));
    return true;
}

void useFaceColour(QWidget* widget) {
    QPalette face = widget->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    widget->setPalette(face);
}

} // namespace kvz
