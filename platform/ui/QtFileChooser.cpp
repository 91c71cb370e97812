/*
 * Builds Qt's non-native file dialog from a FileChooserRequest and returns the chosen path as
 * local file-name bytes. QtNameFilters turns the pipe-separated filter string into Qt name
 * filters. CFileChooserDialog::accept decides what Open does: enter a folder, switch the filter
 * for a wildcard name, ask before taking a missing file, or close. CQtFileChooser runs the dialog
 * modally under a CFocusKeeper.
 */
#include "platform/ui/QtFileChooser.h"

#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "platform/ui/FocusKeeper.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QStringList QtNameFilters(const std::string& filter)
{
  const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts come in name/pattern pairs, and an odd last part is skipped. Example: "Bib
  // (*.bib)|*.bib||" splits into "Bib (*.bib)", "*.bib", "" and "", gives "Bib (*.bib) (*.bib)",
  // and stops at the empty third part.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& name = parts[i];
    if (name.isEmpty())
      break;  // the closing "||"
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      // Qt's "*.*" matches only names that contain a dot, and "*" lists the others too.
      if (pattern == QLatin1String("*.*"))
        pattern = QStringLiteral("*");
    }
    filters << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

CFileChooserDialog::CFileChooserDialog(const FileChooserRequest& request, IMessageBox& messages)
    : QFileDialog(CurrentOwnerWindow(), request.title.empty()
                                            ? QCoreApplication::translate("FileChooser", "Öffnen")
                                            : ToQString(request.title)),
      m_createPrompt(request.createPrompt), m_messages(messages)
{
  // Qt's own dialog, so that it speaks the program's language and asks our question.
  setOption(QFileDialog::DontUseNativeDialog);
  // Hides the trailing "(...)" that QtNameFilters appends to each name.
  setOption(QFileDialog::HideNameFilterDetails);
  setAcceptMode(QFileDialog::AcceptOpen);
  // AnyFile lets the user type a name that does not exist yet.
  setFileMode(QFileDialog::AnyFile);
  setNameFilters(QtNameFilters(request.filter));
  setDefaultSuffix(ToQString(request.defaultExtension));
  if (!request.initialFolder.empty())
    setDirectory(QFile::decodeName(QByteArray::fromStdString(request.initialFolder)));
  selectFile(ToQString(request.initialName));
}

void CFileChooserDialog::accept()
{
  const QStringList files = selectedFiles();
  // Anything but a single name leaves the dialog open.
  if (files.size() != 1)
    return;
  const QFileInfo chosen(files.front());
  if (chosen.isDir()) {
    QFileDialog::accept();  // opens the folder
    return;
  }
  // A pattern such as the initial "*.bib" is no file name: it picks the
  // filter that has it, and the dialog stays open.
  const QString name = chosen.fileName();
  if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
    for (const QString& filter : nameFilters())
      if (filter.endsWith(QStringLiteral("(") + name + QLatin1Char(')')))
        selectNameFilter(filter);
    return;
  }
  if (!chosen.exists() && m_createPrompt) {
    const QString missing = QCoreApplication::translate(
        "FileChooser", "\nDiese Datei ist nicht vorhanden.\n\nSoll sie erstellt werden?");
    const std::string question = FromQString(chosen.absoluteFilePath() + missing);
    // The box's owner is this dialog through m_owner, so the box is modal to the file dialog.
    MessageBoxRequest box{question, FromQString(windowTitle()), MsgIcon::Question,
                          MsgButtons::YesNo, &m_owner};
    // Any answer but Yes keeps the dialog open for another choice.
    if (m_messages.Show(box) != IDYES)
      return;
  }
  QFileDialog::accept();
}

bool CQtFileChooser::ChooseFile(const FileChooserRequest& request, std::string& path)
{
  // Declared before the dialog, so it is destroyed after it and gives the focus back once the
  // dialog is gone.
  const CFocusKeeper focus;
  CFileChooserDialog dialog(request, m_messages);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().size() != 1)
    return false;
  // encodeName gives the local file-name bytes, the counterpart of the decodeName used for the
  // initial folder.
  path = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
  return true;
}
