#pragma once
// Quillet's About box: title and version, a short notice, a contact part
// that opens and closes with its mail link, and a footer. The support
// address is a setting (registry value SupportAddress of Quillet's key).

#include <QDialog>
#include <memory>

namespace Ui {
class QuilletAbout;
}

namespace quillet {

inline const QString SupportAddressValue = QStringLiteral("SupportAddress");

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

    // Fills the instruction, the notice and the contact text.
    void prepare();
    // A click on the contact part's link.
    void AdvTaskDialog1DialogHyperlinkClick(const QString &target);
    // The contact part shown or hidden.
    void setExpanded(bool expanded);

    // The mail address the link goes to, "" while none (or no usable one) is set.
    static QString supportAddress();
    // What the link hands to the mail program.
    static QString mailLink(const QString &target);

private:
    std::unique_ptr<Ui::QuilletAbout> ui;
};

} // namespace quillet
