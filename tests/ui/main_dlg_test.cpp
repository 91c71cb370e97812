/*
 * Drives the main dialog through a fixture that builds it on fake services and finds its controls
 * by numeric ID and its menu items by command ID. Each test opens a fresh dialog with Open, acts
 * on it with clicks, keys or menu triggers, and then checks widget state together with what the
 * fakes recorded: profile writes in the store, message boxes, file-chooser requests and opened
 * browser addresses. Modal dialogs reached from the menu are worked by a WhenModal callback that
 * is set up before the menu item is triggered. A parametrised suite covers each way the settings
 * dialog can end.
 */
#include "app/MainWindowControls.h"
#include "app/ui/MainDlg.h"

#include "tests/support/FakeServices.h"
#include "platform/ui/WidgetOwner.h"
#include "platform/ui/ControlIds.h"
#include "tests/ui/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class MainDlgTest : public ::testing::Test {
protected:
  // TestApplication runs in the constructor, so it has run before any test body creates a widget.
  MainDlgTest() { TestApplication(); }

  CMainDlg& Open()
  {
    // Assigning a new dialog destroys the previous one, so a test that calls Open in a loop gets a
    // fresh dialog on every pass. m_fakes is not reset, so the store and the recorded messages
    // carry over between passes.
    m_dialog = std::make_unique<CMainDlg>(nullptr, m_fakes.services);
    m_dialog->show();
    return *m_dialog;
  }

  // Both helpers need Open to have been called first, and the control with this ID must be of the
  // cast type.
  QLineEdit& Edit(int id) { return *qobject_cast<QLineEdit*>(m_dialog->Control(id)); }
  QAbstractButton& Button(int id) { return *qobject_cast<QAbstractButton*>(m_dialog->Control(id)); }

  // Every menu item as "Popup/Item" with its command ID.
  std::vector<std::pair<std::string, int>> MenuItems() const
  {
    std::vector<std::pair<std::string, int>> items;
    const auto popups = m_dialog->MenuBar()->actions();
    // Items come out in menu-bar order, then in popup order. The texts keep their '&' mnemonics
    // and any tab-separated shortcut, as the expected list in the menu test shows.
    for (QAction* popup : popups)
      for (QAction* item : popup->menu()->actions())
        items.emplace_back((popup->text() + "/" + item->text()).toStdString(),
                           item->data().toInt());
    return items;
  }

  // Returns the first item whose action data equals commandId. An unknown ID throws, so a wrong ID
  // fails the test instead of handing back a bad reference.
  QAction& MenuItem(int commandId) const
  {
    const auto popups = m_dialog->MenuBar()->actions();
    for (QAction* popup : popups)
      for (QAction* item : popup->menu()->actions())
        if (item->data().toInt() == commandId)
          return *item;
    throw std::logic_error("no such menu item");
  }

  // m_fakes is declared before m_dialog, so the dialog built on m_fakes.services is destroyed
  // first.
  CFakeServices m_fakes;
  std::unique_ptr<CMainDlg> m_dialog;
};

TEST_F(MainDlgTest, FirstStartChecksPmidAndEnablesOnlyItsControls)
{
  // The store is empty here, so this checks the state the dialog shows on a first start.
  CMainDlg& dialog = Open();

  EXPECT_EQ(dialog.windowTitle(), "Lexoria");
  EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog.Control(1002))->isChecked());
  EXPECT_FALSE(qobject_cast<QRadioButton*>(dialog.Control(1004))->isChecked());
  for (const int id : {1001, 1011, 1020, 1007, 1008, 1009, 1010, 1, 2})
    EXPECT_TRUE(dialog.Control(id)->isEnabled()) << id;
  for (const int id : {1005, 1006})
    EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id;
  for (const int id : {1001, 1005, 1007, 1009})
    EXPECT_EQ(Edit(id).text(), "") << id;
  for (const auto& [id, limit] : {std::pair{1001, 255}, {1005, 2048}, {1007, 2048}, {1009, 2048}}) {
    // Each field is enabled before the probe, so that fields which start disabled (1005) are
    // tested in the same way as the others.
    Edit(id).setEnabled(true);
    // One character more than the cap must be cut off. For 1001, 256 inserted characters leave
    // 255.
    Edit(id).insert(QString(limit + 1, QLatin1Char('1')));  // as a paste
    EXPECT_EQ(Edit(id).text().size(), limit) << id;
  }
  EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.Control(1))->isDefault());
  EXPECT_EQ(PlainLabelText(Button(IDOK).text()), "Konvertieren...");
  EXPECT_EQ(PlainLabelText(Button(IDCANCEL).text()), "Beenden");
  EXPECT_FALSE(Button(1020).icon().isNull());
  EXPECT_FALSE(dialog.windowIcon().isNull());
  // Opening the dialog and probing its fields must not write anything to the store.
  EXPECT_TRUE(m_fakes.store.m_writes.empty());
}

TEST_F(MainDlgTest, MenuToolTipsAndTabOrderAreTheWindowsOwn)
{
  CMainDlg& dialog = Open();

  const std::vector<std::pair<std::string, int>> menu = {{"&Programm/&Einstellungen...", 32772},
                                                         {"&Programm/&Vorlage prüfen...", 32773},
                                                         {"&Programm/&Beenden\tAlt+F4", 57665},
                                                         {"&?/Inf&o über Lexoria...", 57664}};
  EXPECT_EQ(MenuItems(), menu);

  const std::pair<int, const char*> tips[] = {{1002, "PubMed-ID (Online-Import)"},
                                              {1004, "Medline-Datei (Offline-Import)"},
                                              {1006, "Medline-Datei wählen..."},
                                              {1008, "Vorlage wählen..."},
                                              {1010, "Bibliothek-Datei wählen..."},
                                              {1011, "PubMed-Artikel suchen..."},
                                              {1020, "Artikel mit PubMed-Homepage öffnen"},
                                              {1001, ""},
                                              {1009, ""},
                                              {1, ""}};
  // An empty expected string checks that the control has no tooltip at all.
  for (const auto& [id, tip] : tips)
    EXPECT_EQ(dialog.Control(id)->toolTip(), QString::fromUtf8(tip)) << id;

  std::vector<int> order;
  // The walk starts at 1002 and follows nextInFocusChain until it comes back to 1002. Widgets
  // without a positive controlId (toInt gives 0 when the property is absent) and the dialog itself
  // are skipped.
  QWidget* widget = dialog.Control(1002);
  do {
    // Every control in chain order (Tab itself stops only at the checked radio button).
    const int id = widget->property("controlId").toInt();
    if (id > 0 && widget != &dialog)
      order.push_back(id);
    widget = widget->nextInFocusChain();
  } while (widget != dialog.Control(1002));
  const std::vector<int> expected = {1002, 1004, 1001, 1005, 1006, 1011, 1020,
                                     1007, 1008, 1009, 1010, 1,    2};
  EXPECT_EQ(order, expected);
}

TEST_F(MainDlgTest, StoredSourceChoiceSetsTheRadiosAndTheEnabling)
{
  struct Case {
    int stored;
    bool pmidChecked;
    bool fileChecked;
  };
  // A stored 1 selects the file radio button. The out-of-range 5 leaves both radio buttons
  // unchecked, yet the enabling still follows the file side.
  for (const Case c : {Case{1, false, true}, Case{5, false, false}}) {
    // The value is written before Open, so the newly built dialog reads it when it is constructed.
    m_fakes.store.WriteProfileInt("Settings", "ImportFormat", c.stored);
    CMainDlg& dialog = Open();

    EXPECT_EQ(qobject_cast<QRadioButton*>(dialog.Control(1002))->isChecked(), c.pmidChecked)
        << c.stored;
    EXPECT_EQ(qobject_cast<QRadioButton*>(dialog.Control(1004))->isChecked(), c.fileChecked)
        << c.stored;
    for (const int id : {1001, 1011, 1020})
      EXPECT_FALSE(dialog.Control(id)->isEnabled()) << c.stored << " " << id;
    for (const int id : {1005, 1006})
      EXPECT_TRUE(dialog.Control(id)->isEnabled()) << c.stored << " " << id;
  }
}

// The two groups' edit fields and "..." buttons stand one below the other,
// at a small and a large font alike; the "..." buttons are about square.
TEST_F(MainDlgTest, TheGroupsColumnsLineUpAndTheBrowseButtonsAreCompact)
{
  // Each font size gets its own dialog. processEvents lets the layout settle before any geometry
  // is read.
  for (const int pointSize : {9, 16}) {
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    QApplication::setFont(font);
    CMainDlg& dialog = Open();
    QApplication::processEvents();
    // Positions are mapped into dialog coordinates, so controls that sit in different group boxes
    // can be compared.
    const auto left = [&](int id) { return dialog.Control(id)->mapTo(&dialog, QPoint()).x(); };
    const auto right = [&](int id) { return left(id) + dialog.Control(id)->width(); };

    for (const int edit : {1005, 1007, 1009}) {
      EXPECT_EQ(left(edit), left(1001)) << pointSize << " " << edit;
      EXPECT_EQ(right(edit), right(1001)) << pointSize << " " << edit;
    }
    for (const int browse : {1006, 1008, 1010}) {
      EXPECT_EQ(left(browse), left(1011)) << pointSize << " " << browse;
      QWidget* button = dialog.Control(browse);
      // Integer arithmetic: a height of 24 allows a width of at most 36.
      EXPECT_LE(button->width(), button->height() * 3 / 2) << pointSize << " " << browse;
    }
    EXPECT_GE(Edit(1007).width(), Edit(1007).fontMetrics().horizontalAdvance(QString(30, 'x')))
        << pointSize;
  }
  // Restores the default font, so that later tests do not inherit the 16-point font.
  QApplication::setFont(QFont());
}

TEST_F(MainDlgTest, ClickingFileAndClosingLeavesTheStoredChoice)
{
  // Seeds 0 and then clears the write log, so the seeding itself does not count as a write by the
  // dialog.
  m_fakes.store.WriteProfileInt("Settings", "ImportFormat", 0);
  m_fakes.store.m_writes.clear();
  CMainDlg& dialog = Open();

  QTest::mouseClick(dialog.Control(1004), Qt::LeftButton);
  EXPECT_TRUE(dialog.Control(1005)->isEnabled());
  EXPECT_FALSE(dialog.Control(1001)->isEnabled());
  // The radio click changes only which controls are enabled. The logic's import format stays at
  // the stored 0.
  EXPECT_EQ(dialog.Logic().m_inputs.m_nImportFormat, 0) << "the click only enables";
  QTest::mouseClick(dialog.Control(2), Qt::LeftButton);

  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(m_fakes.store.m_writes.empty());
  EXPECT_EQ(m_fakes.store.GetProfileInt("Settings", "ImportFormat", -1), 0);
}

TEST_F(MainDlgTest, EveryWayOutClosesWithoutSaving)
{
  // Three exits: Escape, the close box, and the menu command 57665. Each one runs on a fresh
  // dialog with "123" typed into 1001, so there is unsaved input each time.
  const std::vector<std::function<void(CMainDlg&)>> ways = {
      [](CMainDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
      [](CMainDlg& dialog) { dialog.close(); },
      [this](CMainDlg&) { MenuItem(57665).trigger(); },
  };
  for (const auto& way : ways) {
    CMainDlg& dialog = Open();
    QTest::keyClicks(&Edit(1001), "123");
    way(dialog);
    EXPECT_FALSE(dialog.isVisible());
  }
  // The write log must stay empty across all three exits together.
  EXPECT_TRUE(m_fakes.store.m_writes.empty());
}

TEST_F(MainDlgTest, ConvertLeavesTheWindowOpen)
{
  CMainDlg& dialog = Open();
  QTest::keyClicks(&Edit(1001), "123");

  // Return and the click on 1 each start a conversion, so two message boxes are expected and the
  // second one is checked.
  QTest::keyClick(&Edit(1001), Qt::Key_Return);  // Enter presses "Konvertieren..."
  QTest::mouseClick(dialog.Control(1), Qt::LeftButton);

  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(m_fakes.messages.m_shown.size(), 2u);
  EXPECT_EQ(m_fakes.messages.m_shown[1].text,
            "Sie haben nicht alle erforderlichen Felder ausgefüllt.");
  EXPECT_EQ(OwnerWidget(m_fakes.messages.m_shown[1].owner), &dialog);
  // The typed ID is in the store even though the message reports fields that were not filled in.
  EXPECT_EQ(m_fakes.store.GetProfileString("Settings", "PubMedID", ""), "123");
}

TEST_F(MainDlgTest, CancellingAChooserKeepsTheTypedTextOfEveryField)
{
  for (const int browse : {1010, 1008}) {
    CMainDlg& dialog = Open();
    QTest::keyClicks(&Edit(1001), "4711");
    QTest::keyClicks(&Edit(1007), "my.sty");
    QTest::keyClicks(&Edit(1009), "my.bib");

    QTest::mouseClick(dialog.Control(browse), Qt::LeftButton);

    EXPECT_EQ(Edit(1001).text(), "4711") << browse;
    EXPECT_EQ(Edit(1007).text(), "my.sty") << browse;
    EXPECT_EQ(Edit(1009).text(), "my.bib") << browse;
  }
  // Requests are recorded in click order: 1010 asks for "bib" first, then 1008 asks for "sty".
  ASSERT_EQ(m_fakes.files.m_requests.size(), 2u);
  EXPECT_EQ(m_fakes.files.m_requests[0].defaultExtension, "bib");
  EXPECT_EQ(m_fakes.files.m_requests[1].defaultExtension, "sty");
}

TEST_F(MainDlgTest, AChosenFileLandsInItsFieldAndTheGlobeOpensTheTypedPmid)
{
  CMainDlg& dialog = Open();
  // The fake chooser will answer with this path, so the click on 1010 fills 1009.
  m_fakes.files.m_answer = "/tmp/neu.bib";
  QTest::keyClicks(&Edit(1001), "31415");

  QTest::mouseClick(dialog.Control(1010), Qt::LeftButton);
  QTest::mouseClick(dialog.Control(1020), Qt::LeftButton);

  EXPECT_EQ(Edit(1009).text(), "/tmp/neu.bib");
  EXPECT_EQ(Edit(1001).text(), "31415");
  ASSERT_EQ(m_fakes.browser.m_opened.size(), 1u);
  // The typed 31415 is appended to list_uids in the address that the globe button opens.
  EXPECT_EQ(
      m_fakes.browser.m_opened[0],
      "https://www.ncbi.nlm.nih.gov/entrez/query.fcgi?cmd=Retrieve&db=pubmed&dopt=Abstract&list_uids=31415");
}

// The settings dialog from the menu, worked by `answer` (the question's answer,
// or 0 for "Abbrechen" at once) and `defaultsFirst`.
struct SettingsCase {
  // name becomes the suffix of the test name. answer is a scripted message-box answer, or 0 when
  // no answer is scripted. stored says whether the edited journal value must be taken over and
  // written.
  const char* name;
  bool defaultsFirst;
  int answer;
  bool stored;
};

class MainDlgSettingsTest : public MainDlgTest,
                            public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(MainDlgSettingsTest, OnlyOkAndYesTakesOverAndStores)
{
  const SettingsCase& c = GetParam();
  // The seed and the cleared log mean that any later write comes from the settings dialog.
  m_fakes.store.WriteProfileString("Schema", "StartJournal", "<J>");
  m_fakes.store.m_writes.clear();
  CMainDlg& dialog = Open();
  QTest::keyClicks(&Edit(1001), "typed, not used");
  // With answer 0, OK is never pressed, so no question is asked and no answer is needed.
  if (c.answer)
    m_fakes.messages.ScriptAnswer(c.answer);

  bool questionLeftItOpen = false;
  QString journalShown;
  // The callback reads field 1026, optionally resets the defaults first, appends "!" and presses
  // OK. If the dialog is still visible after that, it clicks Abbrechen.
  WhenModal([&](QWidget& settings) {
    auto& journal = *qobject_cast<QLineEdit*>(FindControl(settings, 1026));
    if (c.defaultsFirst)
      ButtonByText(settings, "Standardwerte")->click();
    journalShown = journal.text();
    if (c.answer) {
      journal.setText(journal.text() + "!");
      ButtonByText(settings, "OK")->click();
    }
    if (settings.isVisible()) {
      // A dialog that is still open after an answered question means the question kept it open.
      // The test requires this only for IDCANCEL; with IDNO the dialog must close.
      questionLeftItOpen = c.answer != 0;
      ButtonByText(settings, "Abbrechen")->click();
    }
  });
  MenuItem(32772).trigger();

  const QString before = c.defaultsFirst ? "<Item Name=\"Source\" Type=\"String\">" : "<J>";
  EXPECT_EQ(journalShown, before);
  EXPECT_EQ(questionLeftItOpen, c.answer == IDCANCEL);
  EXPECT_EQ(m_fakes.messages.m_shown.size(), c.answer ? 1u : 0u);
  // For example, OkYes expects "<J>!", DefaultsThenOkYes expects the default string plus "!", and
  // every case that is not stored keeps "<J>".
  const std::string inForce = c.stored ? before.toStdString() + "!" : "<J>";
  EXPECT_EQ(dialog.Logic().m_schema.m_strStartJournal, inForce);
  // The schema, then Email and ApiKey.
  EXPECT_EQ(m_fakes.store.m_writes.size(), c.stored ? 25u : 0u);
  EXPECT_EQ(m_fakes.store.GetProfileString("Schema", "StartJournal", ""), inForce);
  EXPECT_EQ(Edit(1001).text(), "typed, not used") << "typed input survives any ending";
}

// The name generator labels each instance by its case, e.g.
// Endings/MainDlgSettingsTest.OnlyOkAndYesTakesOverAndStores/OkYes.
INSTANTIATE_TEST_SUITE_P(
    Endings, MainDlgSettingsTest,
    ::testing::Values(SettingsCase{"OkYes", false, IDYES, true},
                      SettingsCase{"OkNo", false, IDNO, false},
                      SettingsCase{"OkCancelThenAbbrechen", false, IDCANCEL, false},
                      SettingsCase{"DefaultsThenAbbrechen", true, 0, false},
                      SettingsCase{"DefaultsThenOkYes", true, IDYES, true}),
    [](const ::testing::TestParamInfo<SettingsCase>& row) { return std::string(row.param.name); });

TEST_F(MainDlgTest, ClosingTheSettingsKeepsTheTypedInputAndTheChosenSource)
{
  Open();
  QTest::keyClicks(&Edit(IDC_TEMPLATE_FILE), "typed.sty");
  // Switching to the file source before typing makes the import field editable, so that it holds
  // text when the settings dialog opens.
  Button(IDC_SOURCE_FILE).click();
  QTest::keyClicks(&Edit(IDC_IMPORT_FILE), "typed.txt");

  WhenModal([](QWidget& settings) { ButtonByText(settings, "Abbrechen")->click(); });
  MenuItem(32772).trigger();

  EXPECT_EQ(Edit(IDC_TEMPLATE_FILE).text(), "typed.sty");
  EXPECT_EQ(Edit(IDC_IMPORT_FILE).text(), "typed.txt");
  // Cancelling the settings dialog must not reset the radio choice or the enabling that follows
  // from it.
  EXPECT_TRUE(Button(IDC_SOURCE_FILE).isChecked());
  EXPECT_FALSE(Button(IDC_SOURCE_PMID).isChecked());
  EXPECT_TRUE(Edit(IDC_IMPORT_FILE).isEnabled());
  EXPECT_FALSE(Edit(IDC_PUBMED_ID).isEnabled());
  EXPECT_TRUE(m_fakes.store.m_writes.empty());
}

TEST_F(MainDlgTest, TheHelpMenuOpensTheAboutBox)
{
  Open();
  QString title;
  QString licence;
  // Captures the title and the text of any label that mentions MIT, then closes the box with OK.
  WhenModal([&](QWidget& about) {
    title = about.windowTitle();
    for (QLabel* label : about.findChildren<QLabel*>())
      if (label->text().contains("MIT"))
        licence = label->text();
    ButtonByText(about, "OK")->click();
  });
  MenuItem(57664).trigger();

  EXPECT_EQ(title, "Info über Lexoria");
  EXPECT_FALSE(licence.isEmpty());
}

}  // namespace
