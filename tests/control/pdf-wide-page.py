"""Writes a one-page PDF to argv[1], wider than tall so that the viewer shows it whole at its
window's width: a blue box, a red disc and two lines of text in embedded faces, by cairo."""
import sys

import cairo

surface = cairo.PDFSurface(sys.argv[1], 800, 300)
c = cairo.Context(surface)
c.set_source_rgb(0.1, 0.3, 0.8)
c.rectangle(40, 40, 200, 120)
c.fill()
c.set_source_rgb(0.9, 0.2, 0.1)
c.arc(420, 110, 70, 0, 6.2832)
c.fill()
c.set_source_rgb(0, 0, 0)
c.select_font_face("DejaVu Sans")
c.set_font_size(28)
c.move_to(40, 230)
c.show_text("Tenancy agreement of the office")
c.select_font_face("DejaVu Serif")
c.set_font_size(20)
c.move_to(40, 270)
c.show_text("Signed on Monday in the warehouse")
surface.finish()
