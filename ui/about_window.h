#pragma once

#include <QByteArray>
#include <QDialog>

#include <span>

namespace kvz {

// Who made the program: a photograph, the author's signature and town, a short note inviting
// feedback, the forum address (selectable, not editable) and the program's name and version.
// The window is not modal; closing it only hides it, and showAbout brings the same window back.
// Its content is made when it is first shown.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    // The content that has no behaviour and belongs to whoever builds the program; the defaults
    // come from the build's settings.
    struct Content {
        QString signature;
        QString town;
        QString forumAddress;
    };
    static Content defaultContent();

    // The photograph is a JPEG; bytes that don't decode leave the picture empty.
    explicit TForm3(std::span<const unsigned char> photoJpeg,
                    const Content& content = defaultContent(), QWidget* parent = nullptr);

    static QStringList noteLines();

    void setVisible(bool visible) override;

public Q_SLOTS:
    void showAbout();

private:
    void build();

    Content content;
    QByteArray photoBytes;
    bool built = false;
};

} // namespace kvz
