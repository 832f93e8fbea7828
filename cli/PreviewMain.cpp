// quillmark-preview: draws one menu of the menu table inside a game
// executable as the game lays it out, and writes the picture as a PNG file.
// It draws with the editor's menu preview and needs no display.

#include "ExportTexts.h"
#include "MenuPicture.h"
#include "OffscreenApplication.h"
#include "OffsetHelp.h"
#include "ToolCommandLine.h"
#include "base/IntegerConversion.h"
#include "executable/MenuTableFile.h"
#include "executable/OffsetCheck.h"
#include "files/FileSystem.h"
#include "format/MenuFormat.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qm::cli;

constexpr const char* kProgram = "quillmark-preview";

// The help and the range message in TakeOptions spell out "1 to 4", so they must change with this.
// At 4 the picture is 2560 x 1792 pixels.
constexpr int kMaxScale = 4;

// The help, in two parts around the offsets, which come from the core's table (OffsetHelp.h).
constexpr const char* kUsageHead =
    "Usage: quillmark-preview [--offset N] [--gxt FILE] [--scale K] [--grid] EXE MENU OUTPUT.png\n"
    "\n"
    "Draws menu MENU (0 to 32) of the menu table inside the game executable EXE\n"
    "as the game draws it on its screen of 640 x 448 units, and writes the\n"
    "picture to OUTPUT as a PNG image of 640 x 448 pixels (times K with\n"
    "--scale): the title at the top right, the paragraph of a Label in slot 1,\n"
    "each row in capitals where the game puts it (a row at X 0, Y 0 stands 29\n"
    "units below the one before), the values and sliders of the option rows\n"
    "and the logo's area as a faint frame, with the widths of the game's\n"
    "fonts. What the game draws wrongly (a text that leaves the screen, texts\n"
    "that overlap, a row whose key has no text) is outlined in red. The\n"
    "picture is a layout aid, not the game's exact look. EXE and the GXT file\n"
    "are only read; an existing OUTPUT is replaced only once the whole picture\n"
    "has been written. No display is needed.\n"
    "\n"
    "Options:\n"
    "  --offset N   ";
// Starts with the full stop that ends the sentence of OffsetOptionText, so the pieces only read
// well in the order that Usage joins them.
constexpr const char* kUsageOffsetForms =
    ". Decimal with an\n"
    "               optional sign, or hexadecimal after $, x, X, 0x or 0X.\n";
constexpr const char* kUsageTail =
    "  --gxt FILE   GXT language file whose texts are drawn. Without it every\n"
    "               text is drawn as its key in brackets, [KEY].\n"
    "  --scale K    pixels per screen unit, 1 to 4 (default 1).\n"
    "  --grid       a faint line every 64 units and the screen's centre line.\n"
    "  -h, --help   show this help and exit.\n"
    "  --version    show the version and exit.\n"
    "\n"
    "MENU is a number like those typed in the editor: 29, or $1D.\n"
    "\n"
    "Exit status:\n"
    "  0  the picture was written;\n"
    "  1  a file error: EXE or the GXT file is missing or cannot be read, the\n"
    "     GXT file is not a GXT file, the table does not lie wholly inside\n"
    "     EXE, or OUTPUT cannot be written;\n"
    "  2  a usage error: an unknown option, a missing or extra argument, an\n"
    "     offset, menu or scale that is not a number or out of range, or\n"
    "     OUTPUT naming EXE or the GXT file.\n"
    "\n"
    "Example:\n"
    "  quillmark-preview --gxt Text/american.gxt --scale 2 gta-vc.exe 29 options.png\n";

[[nodiscard]] std::string Usage()
{
    // The indent of 15 puts the known offsets in the column where the options' descriptions start.
    // KnownOffsetLines ends with a line break, so the tail begins on a line of its own.
    return kUsageHead + OffsetOptionText() + kUsageOffsetForms + KnownOffsetLines(15) + kUsageTail;
}

// The defaults are what a command line without options gives. The three operands are required, so
// TakeOptions overwrites their values before it returns.
struct Options {
    std::uint32_t menuOffset = qm::kDefaultMenuOffset;
    std::optional<std::string> gxtPath;
    int scale = 1;
    bool grid = false;
    std::string exePath;
    int menu = 0;
    std::string outputPath;
};

// Checks everything that can be judged without opening a file and throws UsageError at the first
// problem. Options are looked at before operands, so a bad scale is reported even when the menu
// number is missing too.
[[nodiscard]] Options TakeOptions(const CommandLine& line)
{
    Options options;
    for (const auto& [name, value] : line.options) {
        if (name == "--offset") {
            options.menuOffset = static_cast<std::uint32_t>(NumberArgument(value, "offset"));
        } else if (name == "--scale") {
            const std::int32_t scale = NumberArgument(value, "scale");
            if (scale < 1 || scale > kMaxScale)
                throw UsageError{"the scale " + value + " is out of range: use 1 to 4."};
            options.scale = scale;
        } else if (name == "--grid") {
            options.grid = true;
        } else {
            // The remaining option is --gxt. A new option in main's lists needs its own branch
            // above, or its value would end up as the GXT path.
            options.gxtPath = GxtArgument(value);
        }
    }

    const std::vector<std::string>& operands = line.operands;
    if (operands.size() < 3) {
        static const char* const kMissing[] = {"no executable given.", "no menu number given.",
                                               "no output file given."};
        // The number of operands given is the index of the first one missing: with only EXE the
        // size is 1, which selects "no menu number given."
        throw UsageError{kMissing[operands.size()]};
    }
    if (operands.size() > 3)
        throw UsageError{"too many arguments: '" + operands[3] + "' follows the output file."};

    options.exePath = ExecutableArgument(operands[0]);

    const std::int32_t menu = NumberArgument(operands[1], "menu number");
    // This range is what makes the menu number a valid index into the table in Draw.
    if (menu < 0 || menu > qm::kLastMenu)
        throw UsageError{"there is no menu " + operands[1] + ": the table holds menus 0 to 32."};
    options.menu = menu;

    options.outputPath = operands[2];
    if (options.outputPath.empty())
        throw UsageError{"the output file name is empty."};
    if (options.outputPath == "-")
        throw UsageError{"the picture goes to a file; name one instead of -."};
    return options;
}

// Runs from the cheap refusals to the costly work: arguments, output name, texts, executable, then
// Qt and the picture. OUTPUT is written last, so an error before that leaves an existing picture
// untouched.
int Draw(int argc, char* argv[], const CommandLine& line)
{
    const Options options = TakeOptions(line);
    qm::FileSystem& fs = qm::FileSystem::Native();
    // Has to come before the write, since an OUTPUT naming EXE or the GXT file would replace an
    // input with the picture.
    RefuseOutputOverInputs(fs, options.outputPath, options.exePath, options.gxtPath);

    ExportTexts texts(fs);
    if (options.gxtPath)
        texts.Load(*options.gxtPath);
    // Declared outside the block because it is needed after the executable is closed. The block
    // ends the file's use before the drawing starts.
    qm::MenuScreenRecord record;
    {
        // Read beside an editor that has the executable open for writing.
        const std::unique_ptr<qm::BinaryFile> exe = fs.Open(options.exePath, qm::OpenMode::ReadBesideWriters);
        // The whole table is read although one menu is drawn, because OffsetWarning judges the
        // decoded table. A wrong offset may thus be noticed even if the chosen menu looks
        // plausible.
        const qm::MenuTableBytes table = qm::ReadMenuTable(*exe, options.menuOffset);
        // What the editor warns of when it opens the file: the picture is drawn all the same.
        ReportWarning(kProgram, qm::OffsetWarning(exe->Size(), options.menuOffset, qm::DecodeMenuTable(table)));
        record = qm::MenuScreenRecord::Decode(table[static_cast<std::size_t>(options.menu)].data());
    }

    // The picture never depends on a display.
    const OffscreenApplication gui(kProgram, argc, argv);

    // Built after gui, as the texts are measured and drawn with Qt's fonts, which need the
    // application object. Being declared later, the picture and the image are also destroyed
    // before it.
    const qm::MenuPicture picture(options.menu, record.header, record.items, texts.LayoutTexts(), texts.FileName());
    qm::PictureOptions drawing;
    drawing.scale = options.scale;
    drawing.grid = options.grid;
    const QImage image = picture.render(drawing);

    // The PNG is encoded in memory first, so a failed encoding never reaches the output file.
    QByteArray png;
    QBuffer buffer(&png);
    // The tests run from left to right: a null image is not saved, and save is tried only on an
    // open buffer.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        throw qm::FileError("Cannot make the PNG picture of menu " + qm::ToDecimal(options.menu) + ".");
    buffer.close();
    // The view points into png, without a copy, so png must stay unchanged until the call returns.
    // The length is passed explicitly because PNG data contains zero bytes.
    qm::WriteExportFile(fs, options.outputPath, std::string_view(png.constData(), static_cast<std::size_t>(png.size())),
                        "the picture");
    return kSuccess;
}

} // namespace

int main(int argc, char* argv[])
{
    const ToolDescription tool{kProgram, Usage(), {"--offset", "--gxt", "--scale"}, {"--grid"}};
    // RunTool hands over only the parsed line, so the lambda brings along argc and argv, which
    // Qt's application object is built from.
    return RunTool(tool, argc, argv, [argc, argv](const CommandLine& line) { return Draw(argc, argv, line); });
}
