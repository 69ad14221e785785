// The save's text made in parts, on the calling thread or on helpers, is
// byte for byte the one writer's, whatever falls at a seam.
#include "core/document/xmldocument.h"
#include "core/document/xmlwriter.h"

#include <gtest/gtest.h>

namespace {

QByteArray oneWriter(pugi::xml_node doc, bool bom)
{
    QByteArray out;
    xmldoc::Writer writer(out, 64, true, true);
    writer.document(doc, {}, bom);
    return out;
}

} // namespace

TEST(XmlWriter, PartsJoinToTheOneWritersText)
{
    // Blank lines and blanks at a seam, text beside the items, a CR in the
    // layout, a comment, blanks before the root's end tag, and what follows
    // the root.
    const QByteArray cases[] = {
        "<R>\n\t<A>1</A>\n\n\t<B/>\n   \n\t<C>x</C>\n</R>\n",
        "<?xml version=\"1.0\"?>\n<R>\n\t<A/>\n\tword\n\t<B/>  tail\n<!-- c -->\n\t<C/>\n\t\t</R>\n<!-- after -->\n",
        "<R><A/>\r\n\t<B/>\r  \n\t<C/>\n\t</R>",
        "<R>\n<A>\n</A>\n<B>]]</B>\n>\n<C/>\n</R>\n",
        "<R/>",
    };
    for (const QByteArray &text : cases) {
        SCOPED_TRACE(text.toStdString());
        XmlDocument doc;
        doc.setXml(text);
        doc.setActive(true);
        const pugi::xml_node node = doc.documentElement().raw().root();
        for (const bool bom : {false, true}) {
            const QByteArray expected = oneWriter(node, bom);
            for (const int helpers : {0, 2})
                for (const size_t items : {size_t(1), size_t(2)}) {
                    QByteArray joined;
                    int pieces = 0;
                    EXPECT_TRUE(xmldoc::writeParts(node, {}, bom, true, items, 8, helpers,
                                                   [&](const char *data, qsizetype size) {
                                                       joined.append(data, size);
                                                       ++pieces;
                                                       return true;
                                                   }));
                    EXPECT_EQ(joined, expected) << "helpers " << helpers << ", items " << items;
                    if (text.size() > 40) {
                        EXPECT_GT(pieces, 1);
                    }
                }
        }
    }
}

TEST(XmlWriter, ARefusedPartIsTheLastHandedOver)
{
    QByteArray text = "<R>\n";
    for (int i = 0; i < 200; ++i)
        text += "\t<A>" + QByteArray::number(i) + "</A>\n";
    text += "</R>\n";
    XmlDocument doc;
    doc.setXml(text);
    doc.setActive(true);
    for (const int helpers : {0, 3}) {
        int pieces = 0;
        EXPECT_FALSE(xmldoc::writeParts(doc.documentElement().raw().root(), {}, false, true, 1, 8, helpers,
                                        [&](const char *, qsizetype) { return ++pieces < 3; }));
        EXPECT_EQ(pieces, 3) << "helpers " << helpers;
    }
}
