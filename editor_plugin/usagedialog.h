#pragma once
// The usage text of the plug-in, read-only, beside the editor's window.

#include <QDialog>
#include <memory>

namespace Ui {
class BrennikUsage;
}

namespace brennik {

class UsageDialog : public QDialog {
public:
    explicit UsageDialog(QWidget *owner);
    ~UsageDialog() override;

protected:
    void reject() override;

private:
    void Close();
    bool closing = false;
    std::unique_ptr<Ui::BrennikUsage> ui;
};

} // namespace brennik
