"""Writes footer.odt into the folder given: one page of body text whose footer, 1 cm above the
bottom edge, holds the words "Footer of the tenancy agreement" and two pictures, a PNG of
palette colours (red and blue halves) and a JPEG (green), each 3 cm by 2 cm."""
import os
import subprocess
import sys
import zipfile

out = sys.argv[1]
palette = os.path.join(out, "palette.png")
photo = os.path.join(out, "photo.jpg")
subprocess.run(["/usr/bin/convert", "-size", "60x40", "xc:red", "-fill", "blue", "-draw", "rectangle 30,0 60,40",
                "-type", "Palette", "PNG8:" + palette], check=True)
subprocess.run(["/usr/bin/convert", "-size", "60x40", "xc:#00A000", "-quality", "90", photo], check=True)

NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
      'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
      'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
      'xmlns:xlink="http://www.w3.org/1999/xlink" '
      'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2"')


def frame(name, href):
    return ('<draw:frame draw:name="%s" text:anchor-type="as-char" svg:width="3cm" svg:height="2cm">'
            '<draw:image xlink:href="%s" xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad"/>'
            '</draw:frame>' % (name, href))


styles = ('<?xml version="1.0" encoding="UTF-8"?><office:document-styles %s>'
          '<office:styles><style:style style:name="Standard" style:family="paragraph">'
          '<style:text-properties style:font-name="Liberation Serif" fo:font-family="\'Liberation Serif\'" '
          'fo:font-size="12pt"/></style:style></office:styles>'
          '<office:automatic-styles><style:page-layout style:name="pm1">'
          '<style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm" '
          'fo:margin-bottom="1cm" fo:margin-left="2cm" fo:margin-right="2cm"/>'
          '<style:footer-style><style:header-footer-properties fo:min-height="0cm" fo:margin-top="0.5cm"/>'
          '</style:footer-style></style:page-layout></office:automatic-styles>'
          '<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1">'
          '<style:footer><text:p text:style-name="Standard">Footer of the tenancy agreement %s %s</text:p>'
          '</style:footer></style:master-page></office:master-styles></office:document-styles>'
          % (NS, frame("palette", "Pictures/palette.png"), frame("photo", "Pictures/photo.jpg")))
content = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content %s><office:body><office:text>'
           '<text:p text:style-name="Standard">Kilimanjaro rises above the plains of the savanna.</text:p>'
           '</office:text></office:body></office:document-content>' % NS)
manifest = ('<?xml version="1.0" encoding="UTF-8"?>'
            '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
            'manifest:version="1.2">'
            '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>'
            '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
            '<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>'
            '<manifest:file-entry manifest:full-path="Pictures/palette.png" manifest:media-type="image/png"/>'
            '<manifest:file-entry manifest:full-path="Pictures/photo.jpg" manifest:media-type="image/jpeg"/>'
            '</manifest:manifest>')
with zipfile.ZipFile(os.path.join(out, "footer.odt"), "w") as odt:
    odt.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.text")
    odt.writestr("content.xml", content, zipfile.ZIP_DEFLATED)
    odt.writestr("styles.xml", styles, zipfile.ZIP_DEFLATED)
    odt.writestr("META-INF/manifest.xml", manifest, zipfile.ZIP_DEFLATED)
    odt.write(palette, "Pictures/palette.png", zipfile.ZIP_STORED)
    odt.write(photo, "Pictures/photo.jpg", zipfile.ZIP_STORED)
