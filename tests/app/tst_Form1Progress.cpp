// A long File > Open in the window: a wait cursor while it runs, a progress
// window with Cancel once it lasts, and a cancelled open that ends closed
// with nothing held and nothing said.

#include "ForwardingFileSystem.h"
#include "WindowFixture.h"

#include <QCursor>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

using qm::TForm1;

using Kind = ScriptedDialogs::Kind;

namespace {

// The real file system, with reads of one chosen file slowed down, as on a
// slow network drive. Each read also notes the cursor shown at that moment.
class SlowFileSystem : public qm::fixtures::ForwardingFileSystem {
public:
    std::string slowPath;
    std::chrono::milliseconds delay{0};
    std::optional<Qt::CursorShape> cursorDuringReads;

    std::unique_ptr<qm::BinaryFile> Open(const std::string& path, qm::OpenMode mode) override
    {
        return std::make_unique<File>(*this, Target().Open(path, mode));
    }

private:
    class File : public qm::fixtures::ForwardingFile {
    public:
        File(SlowFileSystem& owner, std::unique_ptr<qm::BinaryFile> real)
            : ForwardingFile(std::move(real)), owner_(owner)
        {}
        std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) override
        {
            if (const QCursor* cursor = QGuiApplication::overrideCursor())
                owner_.cursorDuringReads = cursor->shape();
            if (Path() == owner_.slowPath)
                std::this_thread::sleep_for(owner_.delay);
            return Inner().ReadAt(position, buffer, count);
        }

    private:
        SlowFileSystem& owner_;
    };
};

[[nodiscard]] QProgressDialog* ShownProgressWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("ProgressWindow") && top->isVisible())
            return qobject_cast<QProgressDialog*>(top);
    }
    return nullptr;
}

[[nodiscard]] bool AnyProgressWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("ProgressWindow"))
            return true;
    }
    return false;
}

// How the user answers the progress window once it shows.
enum class Answer { None, CancelButton, Escape, CloseWindow };

// Watches for the progress window while the open runs (its reports let
// timers fire), notes what it looked like, and answers it.
class ProgressWatcher {
public:
    explicit ProgressWatcher(Answer answer) : answer_(answer)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
    }

    bool seen = false;
    bool modal = false;
    bool overForm = false;
    QString title;
    QString label;
    int maximum = 0;

private:
    void look()
    {
        QProgressDialog* window = ShownProgressWindow();
        if (window == nullptr || seen)
            return;
        seen = true;
        modal = window->windowModality() == Qt::ApplicationModal;
        overForm = window->parentWidget() != nullptr && window->parentWidget()->objectName() == QLatin1String("Form1");
        title = window->windowTitle();
        label = window->labelText();
        maximum = window->maximum();
        switch (answer_) {
        case Answer::None:
            break;
        case Answer::CancelButton: {
            QPushButton* cancel = window->findChild<QPushButton*>();
            QVERIFY(cancel != nullptr);
            QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
        }
        case Answer::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case Answer::CloseWindow:
            window->close();
            break;
        }
    }

    Answer answer_;
    QTimer timer_;
};

// Gives the GXT file a table of blocks with a million entries before "MAIN":
// about 12 MB to scan, a dozen reads.
void UseALongTable(qm::fixtures::GxtBuilder& gxt)
{
    std::vector<qm::fixtures::GxtTableEntry> table(1000000, {"OTHER", 0u});
    table.push_back({"MAIN", std::nullopt});
    gxt.SetTableEntries(std::move(table));
}

} // namespace

class tst_Form1Progress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

    void quickOpenShowsAWaitCursorOnly();
    void slowOpenShowsProgressAndCompletes();
    void cancelEndsTheOpenClosedWithNothingHeld_data();
    void cancelEndsTheOpenClosedWithNothingHeld();
};

void tst_Form1Progress::quickOpenShowsAWaitCursorOnly()
{
    WindowFixture f;
    SlowFileSystem fs;
    f.fileSystem = &fs;
    f.startOpen();
    QVERIFY(f.form->state().FilesOpen());
    QCOMPARE(fs.cursorDuringReads, std::optional<Qt::CursorShape>(Qt::WaitCursor));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!AnyProgressWindow());
}

void tst_Form1Progress::slowOpenShowsProgressAndCompletes()
{
    WindowFixture f;
    SlowFileSystem fs;
    f.fileSystem = &fs;
    UseALongTable(f.gxt);
    fs.slowPath = f.gxtPath;
    fs.delay = std::chrono::milliseconds(120); // a dozen reads: over a second
    f.writeFiles();
    f.start();
    ProgressWatcher watcher(Answer::None);
    f.openFiles();

    QVERIFY(watcher.seen);
    QVERIFY(watcher.modal);
    QVERIFY(watcher.overForm);
    QCOMPARE(watcher.title, QStringLiteral("Quillmark"));
    QCOMPARE(watcher.label, QStringLiteral("Reading the files..."));
    QVERIFY(f.form->state().FilesOpen());
    QCOMPARE(f.list("lbMenu")->count(), 33);
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 29 of 32 "));
    QCOMPARE(f.dialogs.count(Kind::Error), 0);
    QCOMPARE(f.dialogs.count(Kind::Message), 0);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!AnyProgressWindow());
}

void tst_Form1Progress::cancelEndsTheOpenClosedWithNothingHeld_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Cancel button") << Answer::CancelButton;
    QTest::newRow("Escape") << Answer::Escape;
    QTest::newRow("window closed") << Answer::CloseWindow;
}

void tst_Form1Progress::cancelEndsTheOpenClosedWithNothingHeld()
{
    QFETCH(Answer, answer);
    WindowFixture f;
    SlowFileSystem fs;
    f.fileSystem = &fs;
    UseALongTable(f.gxt);
    f.writeFiles();
    TForm1& form = f.start();
    f.openFiles(); // an open that the cancelled one replaces
    QVERIFY(form.state().FilesOpen());

    fs.slowPath = f.gxtPath;
    fs.delay = std::chrono::milliseconds(150);
    {
        ProgressWatcher watcher(answer);
        f.openFiles();
        QVERIFY(watcher.seen);
    }

    // Closed, as after File > Close, and nothing was said.
    QVERIFY(!form.state().FilesOpen());
    QCOMPARE(form.state().ExePath(), std::string());
    QCOMPARE(form.state().CurrentSettings().gxtPath, f.gxtPath);
    QCOMPARE(f.list("lbMenu")->count(), 0);
    QCOMPARE(f.combo("cbMenu")->count(), 0);
    QVERIFY(!f.button("Button1")->isEnabled());
    QCOMPARE(f.dialogs.count(Kind::Error), 0);
    QCOMPARE(f.dialogs.count(Kind::Message), 0);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!AnyProgressWindow());
    // Neither file is held: another program can open both for writing.
    for (const std::string& path : {f.exePath, f.gxtPath}) {
        try {
            (void)qm::FileSystem::Native().Open(path, qm::OpenMode::ReadWriteDenyWrite);
        } catch (const qm::FileError& error) {
            QFAIL(error.what());
        }
    }

    // The next open works as ever.
    fs.delay = std::chrono::milliseconds(0);
    f.openFiles();
    QVERIFY(form.state().FilesOpen());
    QCOMPARE(f.list("lbMenu")->count(), 33);
}

QTEST_MAIN(tst_Form1Progress)
#include "tst_Form1Progress.moc"
