// The zip container under bundles: what the writer makes, the reader gives back whole, and every
// way a damaged or hostile archive is refused before or while an entry is read.

#include "engine/assets/bundle_archive_zip.h"
#include "engine/assets/bundle_archive_zip_format.h"
#include "engine/assets/bundle_archive_zip_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <random>

namespace {

namespace zip = engine::zip;
using Bytes = std::vector<std::uint8_t>;
using Method = zip::ZipWriter::Method;
using ::testing::HasSubstr;

struct Entry {
    std::string name;
    std::string bytes;
    Method method = Method::Deflated;
};

std::string Noise(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

std::string Text(std::size_t lines) {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += "line " + std::to_string(i) + " of a long and very repetitive text\n";
    }
    return text;
}

// Entries larger than the reader's 64 KiB buffer, in and out, so that reads cross chunk ends: a
// text that deflates well, noise that does not, an empty entry, and a stored one last.
const std::vector<Entry>& SampleEntries() {
    static const std::vector<Entry> entries{{"text.txt", Text(5000), Method::Deflated},
                                            {"noise.bin", Noise(100'000), Method::Deflated},
                                            {"empty.txt", "", Method::Deflated},
                                            {"raw.bin", Noise(70'000), Method::Stored}};
    return entries;
}

Bytes Write(const std::vector<Entry>& entries) {
    zip::ZipWriter writer;
    for (const Entry& entry : entries) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(entry.bytes.data());
        const engine::Result<void> added = writer.Add(entry.name, {bytes, entry.bytes.size()}, entry.method);
        EXPECT_TRUE(added) << added.Error();
    }
    return std::move(writer).Finish();
}

// The directory and every entry read back: the first reason for refusing, or each entry's bytes.
struct ReadBack {
    std::string error;
    std::map<std::string, std::string> entries;
};

ReadBack ReadAll(const Bytes& archive) {
    const zip::ZipSource source = zip::ZipSource::FromBytes(archive);
    ReadBack result;
    const engine::Result<std::vector<zip::ZipEntry>> entries = zip::ReadZipDirectory(source);
    if (!entries) {
        result.error = entries.Error();
        return result;
    }
    for (const zip::ZipEntry& entry : *entries) {
        std::string bytes;
        if (const engine::Result<void> read = zip::ReadZipEntry(
                source, entry,
                [&bytes](std::span<const std::uint8_t> chunk) { bytes.append(chunk.begin(), chunk.end()); });
            !read) {
            result.error = read.Error();
            return result;
        }
        EXPECT_EQ(bytes.size(), entry.size) << entry.name;
        result.entries[entry.name] = std::move(bytes);
    }
    return result;
}

std::map<std::string, std::string> Expected(const std::vector<Entry>& entries) {
    std::map<std::string, std::string> expected;
    for (const Entry& entry : entries) {
        expected[entry.name] = entry.bytes;
    }
    return expected;
}

TEST(ZipArchive, GivesBackWhatWasWrittenAndWritesTheSameBytesAgain) {
    const Bytes archive = Write(SampleEntries());
    const ReadBack read = ReadAll(archive);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.entries, Expected(SampleEntries()));
    EXPECT_EQ(Write(SampleEntries()), archive);
    // The text is deflated, the stored entry kept as it is.
    EXPECT_LT(archive.size(), 100'000u + 70'000u + 20'000u);
}

// Where a record of the entry `name` starts: the first record with that signature and name.
std::size_t RecordOf(const Bytes& archive, std::uint32_t signature, std::size_t fixedSize,
                     std::string_view name) {
    for (std::size_t at = 0; at + fixedSize + name.size() <= archive.size(); ++at) {
        if (zip::Read32(archive, at) == signature &&
            std::equal(name.begin(), name.end(),
                       archive.begin() + static_cast<std::ptrdiff_t>(at + fixedSize))) {
            return at;
        }
    }
    ADD_FAILURE() << "no record of " << name;
    return 0;
}

std::size_t Local(const Bytes& archive, std::string_view name) {
    return RecordOf(archive, zip::kLocalHeaderSignature, zip::LocalHeader::kSize, name);
}

std::size_t Central(const Bytes& archive, std::string_view name) {
    return RecordOf(archive, zip::kCentralHeaderSignature, zip::CentralHeader::kSize, name);
}

std::size_t End(const Bytes& archive) {
    return archive.size() - zip::EndRecord::kSize;
}

// Changes a field the same way in an entry's local and central headers, so that they agree.
void Change32(Bytes& archive, std::string_view name, std::size_t localField, std::size_t centralField,
              const std::function<std::uint32_t(std::uint32_t)>& change) {
    for (const std::size_t at : {Local(archive, name) + localField, Central(archive, name) + centralField}) {
        zip::Write32(archive, at, change(zip::Read32(archive, at)));
    }
}

void Change16(Bytes& archive, std::string_view name, std::size_t localField, std::size_t centralField,
              std::uint16_t value) {
    zip::Write16(archive, Local(archive, name) + localField, value);
    zip::Write16(archive, Central(archive, name) + centralField, value);
}

void AddComment(Bytes& archive, const std::string& comment) {
    zip::Write16(archive, End(archive) + zip::EndRecord::kCommentLength,
                 static_cast<std::uint16_t>(comment.size()));
    archive.insert(archive.end(), comment.begin(), comment.end());
}

using zip::CentralHeader;
using zip::EndRecord;
using zip::LocalHeader;

struct ArchiveCase {
    const char* label;
    std::function<void(Bytes&)> change;
    // Empty when the archive must still read, whole.
    const char* error;
};

void PrintTo(const ArchiveCase& archiveCase, std::ostream* out) {
    *out << archiveCase.label;
}

const ArchiveCase kArchiveCases[] = {
    {"a comment at the end", [](Bytes& b) { AddComment(b, "made by hand"); }, ""},
    {"a comment holding an end record",
     [](Bytes& b) {
         std::string fake(EndRecord::kSize, '\0');
         fake.replace(0, 4, "PK\x05\x06");
         AddComment(b, fake + "and more");
     },
     ""},
    {"empty", [](Bytes& b) { b.clear(); }, "too short for a zip archive"},
    {"end record cut short", [](Bytes& b) { b.resize(b.size() - 5); }, "it has no zip end record"},
    {"comment longer than the file", [](Bytes& b) { zip::Write16(b, End(b) + EndRecord::kCommentLength, 9); },
     "it has no zip end record"},
    {"directory past the end",
     [](Bytes& b) {
         zip::Write32(b, End(b) + EndRecord::kDirectoryOffset, static_cast<std::uint32_t>(b.size()));
     },
     "its central directory lies outside the file"},
    {"directory longer than the file",
     [](Bytes& b) { zip::Write32(b, End(b) + EndRecord::kDirectorySize, 0x7fffffff); },
     "its central directory lies outside the file"},
    {"fewer entries on both counts",
     [](Bytes& b) {
         zip::Write16(b, End(b) + EndRecord::kEntries, 3);
         zip::Write16(b, End(b) + EndRecord::kEntriesOnDisk, 3);
     },
     "its central directory holds more than its 3 entries"},
    {"more entries than the directory holds",
     [](Bytes& b) {
         zip::Write16(b, End(b) + EndRecord::kEntries, 5);
         zip::Write16(b, End(b) + EndRecord::kEntriesOnDisk, 5);
     },
     "central directory entry 4 is damaged"},
    {"second disk", [](Bytes& b) { zip::Write16(b, End(b) + EndRecord::kDisk, 1); }, "spans several disks"},
    {"ZIP64 entry count",
     [](Bytes& b) {
         zip::Write16(b, End(b) + EndRecord::kEntries, 0xffff);
         zip::Write16(b, End(b) + EndRecord::kEntriesOnDisk, 0xffff);
     },
     "it is a ZIP64 archive"},
    {"ZIP64 sizes",
     [](Bytes& b) { zip::Write32(b, Central(b, "raw.bin") + CentralHeader::kUncompressedSize, 0xffffffff); },
     "\"raw.bin\" has ZIP64 sizes"},
    {"encrypted", [](Bytes& b) { Change16(b, "noise.bin", LocalHeader::kFlags, CentralHeader::kFlags, 1); },
     "\"noise.bin\" is encrypted"},
    {"other method",
     [](Bytes& b) { Change16(b, "noise.bin", LocalHeader::kMethod, CentralHeader::kMethod, 12); },
     "\"noise.bin\" is compressed with method 12, which bundles do not use"},
    {"NUL in a name",
     [](Bytes& b) {
         b[Local(b, "empty.txt") + LocalHeader::kSize + 5] = 0;
         b[Central(b, "empty.txt") + CentralHeader::kSize + 5] = 0;
     },
     "central directory entry 2 has a NUL byte in its name"},
    {"local name differs", [](Bytes& b) { b[Local(b, "noise.bin") + LocalHeader::kSize] = 'm'; },
     "\"noise.bin\"'s local header disagrees with the central directory"},
    {"local size differs",
     [](Bytes& b) { zip::Write32(b, Local(b, "text.txt") + LocalHeader::kUncompressedSize, 1); },
     "\"text.txt\"'s local header disagrees with the central directory"},
    {"local header moved",
     [](Bytes& b) {
         const std::size_t at = Central(b, "raw.bin") + CentralHeader::kLocalHeaderOffset;
         zip::Write32(b, at, zip::Read32(b, at) + 1);
     },
     "\"raw.bin\" has no local header where the central directory says"},
    {"stored with two sizes",
     [](Bytes& b) {
         Change32(b, "raw.bin", LocalHeader::kCompressedSize, CentralHeader::kCompressedSize,
                  [](std::uint32_t size) { return size - 1; });
     },
     "\"raw.bin\" is stored but has two sizes"},
    {"entry reaches into the directory",
     [](Bytes& b) {
         for (const auto& [local, central] :
              {std::pair{LocalHeader::kCompressedSize, CentralHeader::kCompressedSize},
               std::pair{LocalHeader::kUncompressedSize, CentralHeader::kUncompressedSize}}) {
             Change32(b, "raw.bin", local, central, [](std::uint32_t size) { return size + 1; });
         }
     },
     "\"raw.bin\" reaches past the entries into the central directory"},
    {"entries overlap",
     [](Bytes& b) {
         Change32(b, "text.txt", LocalHeader::kCompressedSize, CentralHeader::kCompressedSize,
                  [](std::uint32_t size) { return size + 1; });
     },
     "\"text.txt\" overlaps \"noise.bin\""},
    {"two entries at one place",
     [](Bytes& b) {
         // The same entry twice, both pointing at the first one's bytes.
         b = Write({{"a.txt", "hello"}, {"a.txt", "hello"}});
         const std::size_t directory = zip::Read32(b, End(b) + EndRecord::kDirectoryOffset);
         const std::size_t second = directory + CentralHeader::kSize + 5;
         zip::Write32(b, second + CentralHeader::kLocalHeaderOffset, 0);
     },
     "\"a.txt\" overlaps \"a.txt\""},
    {"bad checksum",
     [](Bytes& b) {
         Change32(b, "raw.bin", LocalHeader::kCrc, CentralHeader::kCrc,
                  [](std::uint32_t crc) { return crc ^ 1; });
     },
     "\"raw.bin\" has a bad checksum"},
    {"deflated bytes damaged",
     [](Bytes& b) { b[Local(b, "text.txt") + LocalHeader::kSize + 8 + 40] ^= 0x55; }, "\"text.txt\""},
    {"deflated stream gives more",
     [](Bytes& b) {
         Change32(b, "text.txt", LocalHeader::kUncompressedSize, CentralHeader::kUncompressedSize,
                  [](std::uint32_t size) { return size - 1; });
     },
     "\"text.txt\" holds more than the"},
    {"deflated stream gives less",
     [](Bytes& b) {
         Change32(b, "noise.bin", LocalHeader::kUncompressedSize, CentralHeader::kUncompressedSize,
                  [](std::uint32_t size) { return size + 1; });
     },
     "\"noise.bin\" ends after 100000 of its 100001 bytes"},
    {"deflated stream cut",
     [](Bytes& b) {
         Change32(b, "noise.bin", LocalHeader::kCompressedSize, CentralHeader::kCompressedSize,
                  [](std::uint32_t size) { return size - 1; });
     },
     "\"noise.bin\" is corrupt: its compressed bytes end before its stream does"},
    {"deflated stream with bytes after it",
     [](Bytes& b) {
         // A byte between the entry's stream and the directory, claimed by the entry.
         b = Write({{"late.txt", "abc"}});
         const std::uint32_t directory = zip::Read32(b, End(b) + EndRecord::kDirectoryOffset);
         b.insert(b.begin() + directory, 'x');
         zip::Write32(b, End(b) + EndRecord::kDirectoryOffset, directory + 1);
         Change32(b, "late.txt", LocalHeader::kCompressedSize, CentralHeader::kCompressedSize,
                  [](std::uint32_t size) { return size + 1; });
     },
     "\"late.txt\" is corrupt: its stream ends before its compressed bytes do"},
};

class ZipArchiveCaseTest : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(ZipArchiveCaseTest, IsReadWholeOrRefusedWithTheReason) {
    Bytes archive = Write(SampleEntries());
    GetParam().change(archive);
    const ReadBack read = ReadAll(archive);
    if (std::string_view(GetParam().error).empty()) {
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.entries, Expected(SampleEntries()));
    } else {
        EXPECT_THAT(read.error, HasSubstr(GetParam().error));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZipArchiveCaseTest, ::testing::ValuesIn(kArchiveCases),
                         [](const auto& testCase) {
                             std::string name;
                             for (const char* c = testCase.param.label; *c != '\0'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// A writer that streams its output leaves the checksum and sizes out of the local header (and
// gives them after the entry's bytes): the reader takes them from the central directory.
TEST(ZipArchive, ReadsEntriesWhoseSizesFollowTheirBytes) {
    Bytes archive = Write(SampleEntries());
    for (const Entry& entry : SampleEntries()) {
        const std::size_t local = Local(archive, entry.name);
        const std::size_t central = Central(archive, entry.name);
        const auto flags = static_cast<std::uint16_t>(zip::Read16(archive, local + LocalHeader::kFlags) |
                                                      zip::kFlagDataDescriptor);
        zip::Write16(archive, local + LocalHeader::kFlags, flags);
        zip::Write16(archive, central + CentralHeader::kFlags, flags);
        for (const std::size_t field :
             {LocalHeader::kCrc, LocalHeader::kCompressedSize, LocalHeader::kUncompressedSize}) {
            zip::Write32(archive, local + field, 0);
        }
    }
    const ReadBack read = ReadAll(archive);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.entries, Expected(SampleEntries()));
}

} // namespace
