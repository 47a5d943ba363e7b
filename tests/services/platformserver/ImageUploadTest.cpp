/*
 * Checks image uploads from the call on the engine to the form that arrives at a local HTTP
 * server, and back to the record or error handed to the caller. The received multipart body is
 * decoded by a separate Python process, so the client's encoding is measured against an
 * independent parser. Cases that need a special answer start their own server and engine, but
 * their handlers still report into the fixture's outcome. That outcome adds up over requests, so
 * it has to be replaced before a second request is judged by itself.
 */
#include "base/GWImageService.h"
#include "services/platformserver/ZRUploadImageReturnInfo.h"
#include "tests/services/platformserver/ServiceTypeFixture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>

namespace {

using Engine = ZRCivraFirstTermNetworkEngine;

// One decoded part, filled from the JSON array that the script prints.
struct FormPart {
    QString name;
    QString fileName; // empty for a plain field
    QString contentType;
    QByteArray bytes;
};

// Reads a multipart/form-data body back with Python's own MIME parser.
QList<FormPart> parseWithPython(const QByteArray& contentType, const QByteArray& body)
{
    // Standard input carries the Content-Type value up to the first line feed and the raw body
    // after it. The header is needed because it holds the boundary. Part data comes back as
    // base64, since JSON text cannot carry arbitrary bytes.
    static const char* script = R"py(
import sys, json, base64
from email.parser import BytesParser
from email import policy
data = sys.stdin.buffer.read()
header, _, body = data.partition(b"\n")
message = BytesParser(policy=policy.HTTP).parsebytes(b"Content-Type: " + header + b"\r\n\r\n" + body)
assert message.is_multipart(), "not multipart"
parts = []
for part in message.iter_parts():
    data = part.get_payload(decode=True)
    # A part declared "multipart/form-data" has no boundary of its own; the parser then keeps
    # the line break that belongs to the next delimiter.
    if part.get_content_maintype() == "multipart" and data.endswith(b"\r\n"):
        data = data[:-2]
    parts.append({"name": part.get_param("name", header="content-disposition"),
                  "filename": part.get_filename() or "",
                  "type": part.get("content-type") or "",
                  "data": base64.b64encode(data).decode()})
print(json.dumps(parts))
)py";
    QProcess python;
    // The script is passed as one argument without a shell, so its quotes and line breaks need no
    // escaping.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
    // The empty list makes the callers' size assertion fail before they index into it.
    if (!python.waitForStarted())
        return {};
    python.write(contentType + '\n' + body);
    // The script reads until end of file. With the channel left open it would never finish, and
    // the wait below would run its full 20 seconds.
    python.closeWriteChannel();
    python.waitForFinished(20000);
    // A parser failure shows Python's own message here. The output is then empty, and so is the
    // returned list.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    QList<FormPart> parts;
    for (const QJsonValue& value : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        const QJsonObject part = value.toObject();
        parts.append({part.value(QStringLiteral("name")).toString(), part.value(QStringLiteral("filename")).toString(),
                      part.value(QStringLiteral("type")).toString(),
                      QByteArray::fromBase64(part.value(QStringLiteral("data")).toString().toLatin1())});
    }
    return parts;
}

// The white block keeps the picture from being one flat colour. At the default 64x48 it starts at
// (4, 4) and measures 21x16.
QImage picture(const QColor& colour, const QSize& size = QSize(64, 48))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(4, 4), size / 3), Qt::white);
    return image;
}

// Gives the expected bytes for an upload. Comparing them byte for byte works only while the engine
// encodes with the same JPEG writer and quality.
QByteArray jpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

class ImageUploadTest : public ServiceTypeFixture {
protected:
    // Uses EXPECT throughout because gtest's ASSERT macros cannot be used in a function that
    // returns a value. Reads the fixture's server, so it does not suit tests that start their own.
    QList<FormPart> receivedForm()
    {
        const standin::HttpRequest request = lastRequest();
        EXPECT_EQ(request.method, QByteArray("POST"));
        EXPECT_EQ(request.path, QStringLiteral("/uploadFile.action"));
        EXPECT_TRUE(request.header("content-type").startsWith("multipart/form-data; boundary="));
        return parseWithPython(request.header("content-type"), request.body);
    }
};

} // namespace

TEST_F(ImageUploadTest, SingleImageIsAFormAJpegPartAndAbsoluteAddresses)
{
    const QImage image = picture(Qt::darkGreen);
    auto params = std::make_shared<ZRUploadImageInterfaceParams>();
    params->image = image;
    // A non-null operation means that the request was really queued; compare the unencodable
    // images below.
    EXPECT_FALSE(engine->uploadImageWithParams(params, done(), failed()).isNull());
    expectSuccess();

    const QList<FormPart> parts = receivedForm();
    // The fixed indexes below need exactly this size, so the test stops here if it differs.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts.at(0).name, QStringLiteral("businessType"));
    EXPECT_EQ(parts.at(0).bytes, QByteArray("photo"));
    EXPECT_TRUE(parts.at(0).fileName.isEmpty());
    EXPECT_EQ(parts.at(1).name, QStringLiteral("cityCode"));
    EXPECT_EQ(parts.at(1).bytes, QByteArray("990100"));
    EXPECT_EQ(parts.at(2).name, QStringLiteral("file"));
    EXPECT_EQ(parts.at(2).fileName, QStringLiteral("file.jpg"));
    EXPECT_EQ(parts.at(2).contentType, QStringLiteral("multipart/form-data"));
    // The image at the highest quality, unscaled.
    EXPECT_EQ(parts.at(2).bytes, jpeg(image, 100));
    EXPECT_EQ(QImage::fromData(parts.at(2).bytes).size(), image.size());
    // Nothing else travels: no common field, no signature.
    EXPECT_TRUE(lastRequest().url.query().isEmpty());

    const auto info = outcome->result.returnObject.value<ZRUploadImageReturnInfo>();
    EXPECT_EQ(info.filePath,
              GWImageService::realTimeAbsoluteURLStringWithPath(QStringLiteral("upload/photo/20150401/file.jpg")));
    EXPECT_EQ(info.thumbnailFilePath,
              GWImageService::realTimeAbsoluteURLStringWithPath(QStringLiteral("upload/photo/20150401/file_s.jpg")));
    // The comparisons above use the same helper on both sides and would still hold if it returned
    // the path unchanged. This line pins down that the address is absolute.
    EXPECT_TRUE(info.filePath.startsWith(QStringLiteral("http://")));
}

TEST_F(ImageUploadTest, SeveralImagesGoInArrayOrderWithoutACityAndKeepTheServerPaths)
{
    // With an empty city the cityCode field is left out, so the form has one field and three
    // files, four parts in all.
    ZRAppData::shareInstance().currentCityInfo = ZRCityInfo();
    auto params = std::make_shared<ZRUploadMultiImagesInterfaceParams>();
    // The third entry is no decodable picture, which shows that the data is passed on without
    // being re-encoded. Its length is given explicitly because it contains a zero byte, where a
    // plain C string would end.
    params->imagesData = {jpeg(picture(Qt::red), 50), jpeg(picture(Qt::blue, QSize(20, 30)), 50),
                          QByteArray("\xff\xd8 not really a picture \x00\xff\xd9", 28)};
    engine->uploadMultiImageWithParams(params, done(), failed());
    expectSuccess();

    const QList<FormPart> parts = receivedForm();
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts.at(0).name, QStringLiteral("businessType"));
    // Part 0 is businessType, so image i sits at i + 1: the last image, file2, is parts.at(3).
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parts.at(i + 1).name, QStringLiteral("file%1").arg(i));
        EXPECT_EQ(parts.at(i + 1).fileName, QStringLiteral("file%1.jpg").arg(i));
        EXPECT_EQ(parts.at(i + 1).contentType, QStringLiteral("multipart/form-data"));
        EXPECT_EQ(parts.at(i + 1).bytes, params->imagesData.at(i)); // bytes unchanged
    }

    const auto stored = outcome->result.returnObject.value<QList<ZRUploadImageReturnInfo>>();
    ASSERT_EQ(stored.size(), 3);
    // Unlike the single upload, the path stays relative, just as the server sent it.
    EXPECT_EQ(stored.at(2).filePath, QStringLiteral("upload/photo/20150401/file2.jpg"));
}

TEST_F(ImageUploadTest, NoImagesSendsTheFieldsAlone)
{
    standin::HttpServer plain;
    plain.route(QStringLiteral("/uploadFile.action"),
                [](const standin::HttpRequest&) { return standin::HttpResponse::json(R"({"status":0,"desc":"ok"})"); });
    ASSERT_TRUE(plain.listen());
    // The engine talks to the local server, while done() and failed() still fill the fixture's
    // outcome.
    Engine local(plain.host(), plain.port());
    local.uploadMultiImageWithParams(std::make_shared<ZRUploadMultiImagesInterfaceParams>(), done(), failed());
    expectSuccess();
    EXPECT_FALSE(outcome->result.returnObject.isValid()); // no "relist": no array

    const standin::HttpRequest request = plain.lastRequest();
    // receivedForm() would look at the fixture's server, so the request is taken from the local
    // one and parsed directly.
    const QList<FormPart> parts = parseWithPython(request.header("content-type"), request.body);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts.at(1).name, QStringLiteral("cityCode"));
}

TEST_F(ImageUploadTest, AnImageThatCannotBeEncodedSendsNothingAndCallsNoHandler)
{
    // No image, and one wider than a JPEG can be.
    QImage tooWide(70000, 1, QImage::Format_RGB32);
    tooWide.fill(Qt::gray);
    for (const QImage& image : {QImage(), tooWide}) {
        SCOPED_TRACE(image.width());
        auto params = std::make_shared<ZRUploadImageInterfaceParams>();
        params->image = image;
        EXPECT_TRUE(engine->uploadImageWithParams(params, done(), failed()).isNull());
        // Gives a late handler call or request time to appear before the counts are checked.
        testsupport::runEventLoop(30);
        // The outcome is shared by both passes, so the sum must still be zero after the second.
        EXPECT_EQ(outcome->errors + outcome->completions, 0);
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

TEST_F(ImageUploadTest, RefusalsAndMissingStatusReachTheErrorHandler)
{
    struct Case {
        QByteArray body;
        QString description;
    };
    // A non-zero status reports the server's own text. An answer without a status, including one
    // that is not JSON, gives the missing-status text. Status 0 is not enough either: an empty
    // relist, or an entry without filePath, counts as an incomplete upload.
    for (const Case& c :
         {Case{R"({"status":1,"desc":"x"})", QStringLiteral("x")},
          Case{R"({"relist":[]})", Engine::MissingStatusDescription},
          Case{R"({"status":0,"relist":[]})", Engine::IncompleteUploadDescription},
          Case{R"({"status":0,"relist":[{"thumbnailFilePath":"a_s.jpg"}]})", Engine::IncompleteUploadDescription},
          Case{"<html/>", Engine::MissingStatusDescription}}) {
        SCOPED_TRACE(c.body.constData());
        standin::HttpServer plain;
        plain.route(QStringLiteral("/uploadFile.action"),
                    [c](const standin::HttpRequest&) { return standin::HttpResponse::json(c.body); });
        ASSERT_TRUE(plain.listen());
        Engine local(plain.host(), plain.port());
        // Renewed before the handlers are made, so that the error from the previous row is not
        // counted again.
        outcome = std::make_shared<Outcome>();
        auto params = std::make_shared<ZRUploadImageInterfaceParams>();
        params->image = picture(Qt::gray);
        local.uploadImageWithParams(params, done(), failed());
        expectError(c.description);
    }
}
