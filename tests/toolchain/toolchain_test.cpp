// Proves the whole build and test chain: our sources compiled for Windows,
// texts turned into GBK, minizip over zlib, and the Windows run under wine in
// the code page the installer is made for.
#include <windows.h>

#include <gtest/gtest.h>
#include <unzip.h>
#include <zip.h>

#include <string>
#include <vector>

namespace {

// GetTempFileNameA with 0 creates an empty, uniquely named file, which zipOpen with
// APPEND_STATUS_CREATE then overwrites. EXPECT is used because ASSERT cannot return a value, so a
// failure is recorded but a path is still returned.
std::string TempZipPath() {
    char folder[MAX_PATH];
    char path[MAX_PATH];
    EXPECT_NE(GetTempPathA(MAX_PATH, folder), 0u);
    EXPECT_NE(GetTempFileNameA(folder, "zip", 0, path), 0u);
    return path;
}

TEST(Toolchain, GbkLiteralsAreCodePage936Bytes) {
    const char text[] = "安装";
    // Subtracting one drops the terminating null, so only the literal's own bytes are compared.
    const std::vector<unsigned char> bytes(text, text + sizeof text - 1);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0xB0, 0xB2, 0xD7, 0xB0}));
}

TEST(Toolchain, WineReportsAnsiCodePage936) {
    EXPECT_EQ(GetACP(), 936u);
    EXPECT_TRUE(IsDBCSLeadByte(0xB0));
    EXPECT_FALSE(IsDBCSLeadByte('A'));
}

TEST(Toolchain, MinizipWritesAndZlibInflatesAnEntry) {
    const std::string path = TempZipPath();
    std::string content;
    // Two hundred similar lines make the content compressible, which the compressed-size check
    // below relies on.
    for (int i = 0; i < 200; ++i) content += "安装程序 line " + std::to_string(i) + "\r\n";

    zipFile writer = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(writer, nullptr);
    ASSERT_EQ(zipOpenNewFileInZip(writer, "folder/readme.txt", nullptr, nullptr, 0, nullptr, 0,
                                  nullptr, Z_DEFLATED, Z_BEST_COMPRESSION),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(writer, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(writer), ZIP_OK);
    ASSERT_EQ(zipClose(writer, nullptr), ZIP_OK);

    unzFile reader = unzOpen(path.c_str());
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(unzLocateFile(reader, "folder/readme.txt", 0), UNZ_OK);
    unz_file_info info{};
    ASSERT_EQ(unzGetCurrentFileInfo(reader, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
    EXPECT_EQ(info.compression_method, static_cast<uLong>(Z_DEFLATED));
    EXPECT_LT(info.compressed_size, info.uncompressed_size);
    EXPECT_EQ(info.uncompressed_size, content.size());

    ASSERT_EQ(unzOpenCurrentFile(reader), UNZ_OK);
    // The buffer is 16 bytes larger than expected, so a longer inflated entry shows up as a count
    // above content.size() instead of being cut off.
    std::string inflated(content.size() + 16, '\0');
    const int got = unzReadCurrentFile(reader, inflated.data(), static_cast<unsigned>(inflated.size()));
    ASSERT_EQ(got, static_cast<int>(content.size()));
    inflated.resize(got);
    EXPECT_EQ(inflated, content);
    EXPECT_EQ(unzCloseCurrentFile(reader), UNZ_OK);
    EXPECT_EQ(unzClose(reader), UNZ_OK);
    // If an earlier ASSERT failed, the test returns early and this step is skipped, leaving the
    // file in the temp folder.
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

}  // namespace
