#include "app/ui/AboutDlg.h"

#include "app/ui/Icons.h"
#include "platform/Version.h"

#include "ui_AboutDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

constexpr int kLineChars = 50;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::AboutDlg>())
{
  m_ui->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  m_ui->labelIcon->setPixmap(AppIcon().pixmap(64, 64));
  QFont nameFont = m_ui->labelName->font();
  nameFont.setBold(true);
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
  m_ui->labelName->setFont(nameFont);
  m_ui->labelVersion->setText(
      QCoreApplication::translate("AboutDlg", "Version %1").arg(QStringLiteral(LEXORIA_VERSION)));
  connect(m_ui->buttonOk, &QPushButton::clicked, this, &QDialog::accept);
  // Lines of a comfortable length for the text, the licence line whole; the
  // box takes the size the text needs at the font in use, and keeps it.
  m_ui->labelPurpose->setMinimumWidth(fontMetrics().averageCharWidth() * kLineChars);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

CAboutDlg::~CAboutDlg() = default;
