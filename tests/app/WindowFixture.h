#pragma once
// The real main window on real files in a temporary folder: a small
// executable whose menu n has the title key "MENUnn" and n % 13 items keyed
// "MnnIii", a GXT file with a text for each of these keys (and a few more),
// and a settings file that names both, so that the window starts without
// asking for the GXT file.

#include "ExeBuilder.h"
#include "FileBytes.h"
#include "GxtBuilder.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "common/AppInfo.h"
#include "common/AppStyle.h"
#include "files/FileSystem.h"
#include "lists/ListBox.h"
#include "windows/TForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

class WindowFixture {
public:
    static constexpr std::uint32_t kOffset = 1000;
    static constexpr std::uint64_t kExeSize = kOffset + qm::kTableSize + 500;

    // The application set up as the program sets it up; windows closed by a
    // test do not end the test program.
    static void prepareApplication()
    {
        QApplication::setApplicationName(QString::fromLatin1(qm::kApplicationTitle));
        qm::UseApplicationStyle();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    WindowFixture()
    {
        exe.UseSampleTable();
        gxt.AddSampleTexts();
        gxt.Add("ZZEXTRA", "Extra text");
    }

    // Writes the executable, the GXT file and a settings file naming them.
    void writeFiles()
    {
        exe.WriteTo(exePath);
        gxt.WriteTo(gxtPath);
        writeSettings("[SETTINGS]\r\ngxtfile=" + gxtPath + "\r\noffset=" + std::to_string(kOffset) + "\r\n");
    }

    void writeSettings(const std::string& text) { qm::fixtures::WriteBytes(settingsPath, text); }

    // Creates the window (FormCreate runs) and shows it, active.
    qm::TForm1& start()
    {
        form = std::make_unique<qm::TForm1>(dialogs, *fileSystem, settingsPath);
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("The window did not become active");
        return *form;
    }

    // File > Open on the fixture executable, the open dialog answered with it.
    void openFiles()
    {
        dialogs.files.push_back(QString::fromStdString(exePath));
        form->Open1Click();
    }

    // A clean copy of the files as the original, chosen with Compare With;
    // then menu 5's second item moved in the executable (X 400), which is
    // opened. The original's path.
    QString startWithOriginal()
    {
        QString cleanPath = QString::fromStdString(dir.Path("clean.exe"));
        writeFiles();
        exe.WriteTo(cleanPath.toStdString());
        qm::MenuScreenRecord m5 = exe.Menu(5);
        m5.items[1].x = 400;
        exe.SetMenu(5, m5);
        exe.WriteTo(exePath);
        start();
        openFiles();
        dialogs.files.push_back(cleanPath);
        action("CompareWith1")->trigger();
        return cleanPath;
    }

    // writeFiles, start and openFiles.
    qm::TForm1& startOpen()
    {
        writeFiles();
        start();
        openFiles();
        return *form;
    }

    template <typename T>
    [[nodiscard]] T* child(const char* name) const
    {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr)
            qFatal("no control %s", name);
        return found;
    }
    [[nodiscard]] qm::ListBox* list(const char* name) const { return child<qm::ListBox>(name); }
    [[nodiscard]] QComboBox* combo(const char* name) const { return child<QComboBox>(name); }
    [[nodiscard]] QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    [[nodiscard]] QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    [[nodiscard]] QAction* action(const char* name) const { return child<QAction>(name); }
    [[nodiscard]] QString caption(const char* groupName) const { return child<QGroupBox>(groupName)->title(); }
    [[nodiscard]] QString label(const char* name) const { return child<QLabel>(name)->text(); }

    // A mouse click on entry row of a list box, as the user makes it.
    void clickRow(const char* listName, int row) const
    {
        qm::ListBox* box = list(listName);
        QListWidgetItem* item = box->item(row);
        if (item == nullptr)
            qFatal("no row %d in %s", row, listName);
        box->scrollToItem(item);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(item).center());
    }

    // A click on a button with the mouse.
    void click(const char* buttonName) const { QTest::mouseClick(button(buttonName), Qt::LeftButton); }

    // Types text into an edit field as the user does.
    void type(const char* editName, const QString& text) const
    {
        QLineEdit* field = edit(editName);
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    // Replaces the text of an edit field as the user does: select all, type.
    void retype(const char* editName, const QString& text) const
    {
        QLineEdit* field = edit(editName);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }

    // The bytes of the executable now.
    [[nodiscard]] std::string exeBytes() const { return qm::fixtures::ReadBytes(exePath); }
    [[nodiscard]] std::string recordInFile(int n) const
    {
        return exeBytes().substr(kOffset + static_cast<std::size_t>(n) * qm::kRecordSize, qm::kRecordSize);
    }

    qm::fixtures::TempDir dir;
    std::string exePath = dir.Path("gta-vc.exe");
    std::string gxtPath = dir.Path("american.gxt");
    std::string settingsPath = dir.Path("Quillmark.ini");
    qm::fixtures::ExeBuilder exe{kExeSize, kOffset};
    qm::fixtures::GxtBuilder gxt;
    ScriptedDialogs dialogs;
    // The file system the window works with.
    qm::FileSystem* fileSystem = &qm::FileSystem::Native();
    std::unique_ptr<qm::TForm1> form;
};
