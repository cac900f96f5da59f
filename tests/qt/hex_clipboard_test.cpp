// Copy Chunk as Hex Text and Paste Hex Text into Buffer, chosen in the real Chunk
// menu, against the system clipboard of the platform the tests run on.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <filesystem>

#include "convert/convert.h"
#include "real_main_window.h"

namespace vt::qt {
namespace {

using namespace vt::qt::test;

// Marks and Buffer are set straight in the program's state, while copy and paste go through the
// real menu actions, so the menu wiring is tested along with the conversion.
struct HexClipboardQt : RealMainWindow {
    void open(const std::string& bytes) {
        app->start(vt::test::writeFile(tmp.file("data.bin"), bytes));
        ASSERT_TRUE(activate(host->topLevel()));
    }
    // Both ends belong to the Chunk: n bytes from start need end = start + n - 1. The refresh
    // follows because the marks are written behind the window's back.
    void mark(std::int64_t start, std::int64_t end) {
        st().MarkStart = start;
        st().MarkEnd = end;
        f().RefreshShowWindow();
    }
    void choose(const forms::MenuItem& item) { host->actionFor(item)->trigger(); }
    QClipboard* clipboard() { return QGuiApplication::clipboard(); }
    /// The hex text other programs expect, built apart from the program's own.
    static QString expectedText(const std::string& bytes) {
        QString text;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // The separator goes before a pair, not after it: pair 16 gets a line break, pair 17 a
            // space, and nothing trails the last one. So n bytes give 3n - 1 characters.
            if (i > 0) text += i % 16 == 0 ? "\n" : " ";
            // Without the unsigned cast a byte from 0x80 up could turn negative and print more
            // than two digits. The zero fill makes byte 10 "0A".
            text += QString("%1").arg(static_cast<unsigned char>(bytes[i]), 2, 16, QChar('0')).toUpper();
        }
        return text;
    }
    std::string lastMessage() { return ui.messages.empty() ? "" : ui.messages.back().prompt; }
};

TEST_F(HexClipboardQt, ChunksGoThereAndBackThroughTheSystemClipboard) {
    const std::string file = vt::test::patternBytes(5000);
    open(file);
    for (std::int64_t n : {1, 16, 17, 4096}) {
        SCOPED_TRACE(n);
        const std::int64_t start = 300;
        const std::string chunk = file.substr(static_cast<std::size_t>(start), n);
        mark(start, start + n - 1);
        choose(f().menucopyhex);
        EXPECT_EQ(clipboard()->text(), expectedText(chunk));

        st().BufferData = "old";
        choose(f().menupastehex);
        EXPECT_EQ(st().BufferData, chunk);
        EXPECT_EQ(host->topLevel()->windowTitle().toStdString(), f().TitleLine());
        EXPECT_TRUE(f().TitleLine().ends_with("Buffer: " + convert::DottedNumber(n) + " , " +
                                              convert::Hex8(n)));
    }
    // Every byte value, as another program would put it there (lower case, CR LF).
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    clipboard()->setText(expectedText(all).toLower().replace("\n", "\r\n"));
    choose(f().menupastehex);
    EXPECT_EQ(st().BufferData, all);
    // Pairs a word processor set apart with no-break spaces and tabs.
    clipboard()->setText(QString::fromUtf8("41\u00A042\t43"));
    choose(f().menupastehex);
    EXPECT_EQ(st().BufferData, "ABC");
    EXPECT_TRUE(ui.messages.empty());
    // No pairs at all empties nothing: it is refused, and the Buffer kept.
    for (const char* blank : {"", " \r\n\t", "\u00A0"}) {
        SCOPED_TRACE(blank);
        clipboard()->setText(QString::fromUtf8(blank));
        choose(f().menupastehex);
        EXPECT_EQ(st().BufferData, "ABC");
        EXPECT_EQ(lastMessage(), "The clipboard's text is empty or blank: it holds no hex pairs "
                                 "(such as 00 1F A0).\r\nThe Buffer is unchanged.");
        ui.messages.clear();
    }
    EXPECT_TRUE(f().TitleLine().ends_with("Buffer: 3 , 00000003"));
}

TEST_F(HexClipboardQt, TextThatIsNotHexPairsIsRefusedQuotedAndTheBufferKept) {
    open(vt::test::patternBytes(100));
    st().BufferData = "kept";
    for (const char* text : {"41 4G 42", "41 42 4", "<html>41</html>"}) {
        SCOPED_TRACE(text);
        clipboard()->setText(text);
        // Messages pile up over the loop, so each paste is held to exactly one more than before
        // it.
        const std::size_t before = ui.messages.size();
        choose(f().menupastehex);
        ASSERT_EQ(ui.messages.size(), before + 1);
        EXPECT_EQ(st().BufferData, "kept");
    }
    // The indexes follow the order of the texts above. The quotation marks are part of the search:
    // "4" with both quotes cannot be found inside "41".
    EXPECT_NE(ui.messages[0].prompt.find("\"4G\""), std::string::npos);
    EXPECT_NE(ui.messages[1].prompt.find("\"4\""), std::string::npos);
    EXPECT_NE(ui.messages[2].prompt.find("\"<html>41</html>\""), std::string::npos);
    EXPECT_NE(lastMessage().find("The Buffer is unchanged."), std::string::npos);

    // A picture and no text: nothing to read.
    auto* picture = new QMimeData;
    picture->setData("image/png", QByteArray("\x89PNG", 4));
    // The clipboard takes ownership of the picture, so the test must not delete it.
    clipboard()->setMimeData(picture);
    choose(f().menupastehex);
    EXPECT_NE(lastMessage().find("The clipboard holds no text."), std::string::npos);
    EXPECT_EQ(st().BufferData, "kept");
}

TEST_F(HexClipboardQt, AChunkOver16MiBIsRefusedAndTheClipboardKept) {
    // A sparse file costs no disk.
    const std::int64_t limit = std::int64_t{16} << 20;
    const std::string path = vt::test::writeFile(tmp.file("big.bin"), "");
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(limit + 1));
    app->start(path);
    clipboard()->setText("kept");
    // With both ends counted, 0 to limit is limit + 1 bytes, one too many; 1 to limit below is
    // exactly the limit.
    mark(0, limit);
    choose(f().menucopyhex);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(lastMessage().find("16 MiB"), std::string::npos);
    EXPECT_NE(lastMessage().find(convert::DottedNumber(limit + 1)), std::string::npos);
    EXPECT_EQ(clipboard()->text(), "kept");
    // 16 MiB exactly is taken.
    mark(1, limit);
    choose(f().menucopyhex);
    EXPECT_EQ(ui.messages.size(), 1u);
    // 16,777,216 pairs of two digits with one separator between neighbours make 50,331,647
    // characters.
    EXPECT_EQ(clipboard()->text().size(), limit * 3 - 1);
}

}  // namespace
}  // namespace vt::qt
