// The window and drawing libraries (cairo, pixman, FreeType, Fontconfig, HarfBuzz, xcb,
// xkbcommon) and ICU are loaded by the first call into each of them, not when a program starts:
// a host that searches text or reads a PDF's outline never draws, one that reads a PDF or runs a
// script may never classify a character, and mapping and relocating these libraries and the
// two dozen behind them was a third to a half of every program's start-up.
//
// Each call the platform makes into one of them is listed below with the library's soname. For
// each, this file defines a hidden function of the same name, so the platform's code calls it
// as it would call the library and the linker records no need of the library. The function jumps
// to the library's entry point through a slot that the first call fills with dlopen and dlsym;
// argument registers pass through untouched, so any signature works, variadic ones included.
// A call missing from the list brings its library back to start-up (PlatformLibrary tests say).
//
// On machines other than x86-64 nothing is defined here, and the libraries are linked as usual.
#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <unicode/uvernum.h>

#if defined(__x86_64__)

namespace {

// One record per call, in writable data: the entry point once bound, then the soname and the
// call's name as C strings.
struct DeferredCall {
  void* target;
  char names[1];
};

}  // namespace

// Binds the record's call and returns its entry point; the process cannot go on without it.
extern "C" __attribute__((visibility("hidden"))) void* OxuBindDeferredCall(DeferredCall* call) noexcept {
  const int savedErrno = errno;  // callers may read errno right after the call they made
  const char* soname = call->names;
  const char* name = soname + __builtin_strlen(soname) + 1;
  void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  void* target = library != nullptr ? ::dlsym(library, name) : nullptr;
  if (target == nullptr) {
    std::fprintf(stderr, "libOxuPlatform.so: cannot bind %s of %s: %s\n", name, soname, ::dlerror());
    std::abort();
  }
  // Two threads may bind the same call at once; both store the same address.
  __atomic_store_n(&call->target, target, __ATOMIC_RELEASE);
  errno = savedErrno;
  return target;
}

// The first call of any entry: keeps the argument registers (and %al, the vector count of a
// variadic call), binds the record in %r11, and jumps to the entry point as if called directly.
asm(R"(
  .text
  .p2align 4
  .type oxu_bind_deferred_call, @function
oxu_bind_deferred_call:
  pushq %rbp
  movq %rsp, %rbp
  subq $192, %rsp
  movq %rdi, 0(%rsp)
  movq %rsi, 8(%rsp)
  movq %rdx, 16(%rsp)
  movq %rcx, 24(%rsp)
  movq %r8, 32(%rsp)
  movq %r9, 40(%rsp)
  movq %rax, 48(%rsp)
  movaps %xmm0, 64(%rsp)
  movaps %xmm1, 80(%rsp)
  movaps %xmm2, 96(%rsp)
  movaps %xmm3, 112(%rsp)
  movaps %xmm4, 128(%rsp)
  movaps %xmm5, 144(%rsp)
  movaps %xmm6, 160(%rsp)
  movaps %xmm7, 176(%rsp)
  movq %r11, %rdi
  call OxuBindDeferredCall
  movq %rax, %r11
  movq 0(%rsp), %rdi
  movq 8(%rsp), %rsi
  movq 16(%rsp), %rdx
  movq 24(%rsp), %rcx
  movq 32(%rsp), %r8
  movq 40(%rsp), %r9
  movq 48(%rsp), %rax
  movaps 64(%rsp), %xmm0
  movaps 80(%rsp), %xmm1
  movaps 96(%rsp), %xmm2
  movaps 112(%rsp), %xmm3
  movaps 128(%rsp), %xmm4
  movaps 144(%rsp), %xmm5
  movaps 160(%rsp), %xmm6
  movaps 176(%rsp), %xmm7
  leave
  jmp *%r11
  .size oxu_bind_deferred_call, .-oxu_bind_deferred_call
)");

// The entry `name` (a string) of the library `soname`: its record and the function that jumps
// through it.
#define OXU_DEFERRED(soname, name)                  \
  ".pushsection .data\n"                            \
  ".p2align 3\n"                                    \
  ".Ldeferred_" name ":\n"                          \
  ".quad 0\n"                                       \
  ".asciz \"" soname "\"\n"                         \
  ".asciz \"" name "\"\n"                           \
  ".popsection\n"                                   \
  ".globl " name "\n"                               \
  ".hidden " name "\n"                              \
  ".type " name ", @function\n"                     \
  ".p2align 4\n" name ":\n"                         \
  "movq .Ldeferred_" name "(%rip), %r11\n"          \
  "testq %r11, %r11\n"                              \
  "jz 1f\n"                                         \
  "jmp *%r11\n"                                     \
  "1: leaq .Ldeferred_" name "(%rip), %r11\n"       \
  "jmp oxu_bind_deferred_call\n"                    \
  ".size " name ", .-" name "\n"

#define OXU_TEXT(token) #token
#define OXU_NUMBER(macro) OXU_TEXT(macro)
// ICU's entry points carry its major version, as its headers rename them.
#define OXU_ICU_NAME(call) #call "_" OXU_NUMBER(U_ICU_VERSION_MAJOR_NUM)

#define OXU_CAIRO(call) OXU_DEFERRED("libcairo.so.2", #call)
#define OXU_PIXMAN(call) OXU_DEFERRED("libpixman-1.so.0", #call)
#define OXU_FREETYPE(call) OXU_DEFERRED("libfreetype.so.6", #call)
#define OXU_FONTCONFIG(call) OXU_DEFERRED("libfontconfig.so.1", #call)
#define OXU_HARFBUZZ(call) OXU_DEFERRED("libharfbuzz.so.0", #call)
#define OXU_XCB(call) OXU_DEFERRED("libxcb.so.1", #call)
#define OXU_XCB_XKB(call) OXU_DEFERRED("libxcb-xkb.so.1", #call)
#define OXU_XCB_RENDER(call) OXU_DEFERRED("libxcb-render.so.0", #call)
#define OXU_XCB_XFIXES(call) OXU_DEFERRED("libxcb-xfixes.so.0", #call)
#define OXU_XCB_XINPUT(call) OXU_DEFERRED("libxcb-xinput.so.0", #call)
#define OXU_XKBCOMMON(call) OXU_DEFERRED("libxkbcommon.so.0", #call)
#define OXU_XKBCOMMON_X11(call) OXU_DEFERRED("libxkbcommon-x11.so.0", #call)
#define OXU_ICU_UC(call) OXU_DEFERRED("libicuuc.so." OXU_NUMBER(U_ICU_VERSION_MAJOR_NUM), OXU_ICU_NAME(call))
#define OXU_ICU_I18N(call) OXU_DEFERRED("libicui18n.so." OXU_NUMBER(U_ICU_VERSION_MAJOR_NUM), OXU_ICU_NAME(call))

asm(".text\n"
    OXU_CAIRO(cairo_arc)
    OXU_CAIRO(cairo_clip)
    OXU_CAIRO(cairo_close_path)
    OXU_CAIRO(cairo_create)
    OXU_CAIRO(cairo_curve_to)
    OXU_CAIRO(cairo_destroy)
    OXU_CAIRO(cairo_fill)
    OXU_CAIRO(cairo_font_face_destroy)
    OXU_CAIRO(cairo_ft_font_face_create_for_pattern)
    OXU_CAIRO(cairo_get_source)
    OXU_CAIRO(cairo_image_surface_create)
    OXU_CAIRO(cairo_image_surface_create_for_data)
    OXU_CAIRO(cairo_image_surface_create_from_png_stream)
    OXU_CAIRO(cairo_image_surface_get_data)
    OXU_CAIRO(cairo_image_surface_get_format)
    OXU_CAIRO(cairo_image_surface_get_height)
    OXU_CAIRO(cairo_image_surface_get_stride)
    OXU_CAIRO(cairo_image_surface_get_width)
    OXU_CAIRO(cairo_line_to)
    OXU_CAIRO(cairo_mask)
    OXU_CAIRO(cairo_matrix_init)
    OXU_CAIRO(cairo_matrix_init_translate)
    OXU_CAIRO(cairo_mesh_pattern_begin_patch)
    OXU_CAIRO(cairo_mesh_pattern_end_patch)
    OXU_CAIRO(cairo_mesh_pattern_line_to)
    OXU_CAIRO(cairo_mesh_pattern_move_to)
    OXU_CAIRO(cairo_mesh_pattern_set_corner_color_rgb)
    OXU_CAIRO(cairo_mesh_pattern_set_corner_color_rgba)
    OXU_CAIRO(cairo_move_to)
    OXU_CAIRO(cairo_new_path)
    OXU_CAIRO(cairo_new_sub_path)
    OXU_CAIRO(cairo_paint)
    OXU_CAIRO(cairo_pattern_create_for_surface)
    OXU_CAIRO(cairo_pattern_create_mesh)
    OXU_CAIRO(cairo_pattern_create_rgba)
    OXU_CAIRO(cairo_pattern_destroy)
    OXU_CAIRO(cairo_pattern_set_extend)
    OXU_CAIRO(cairo_pattern_set_filter)
    OXU_CAIRO(cairo_pattern_set_matrix)
    OXU_CAIRO(cairo_pdf_surface_create_for_stream)
    OXU_CAIRO(cairo_pop_group)
    OXU_CAIRO(cairo_push_group_with_content)
    OXU_CAIRO(cairo_rectangle)
    OXU_CAIRO(cairo_reference)
    OXU_CAIRO(cairo_restore)
    OXU_CAIRO(cairo_save)
    OXU_CAIRO(cairo_scale)
    OXU_CAIRO(cairo_set_antialias)
    OXU_CAIRO(cairo_set_dash)
    OXU_CAIRO(cairo_set_fill_rule)
    OXU_CAIRO(cairo_set_font_face)
    OXU_CAIRO(cairo_set_font_matrix)
    OXU_CAIRO(cairo_set_line_cap)
    OXU_CAIRO(cairo_set_line_join)
    OXU_CAIRO(cairo_set_line_width)
    OXU_CAIRO(cairo_set_miter_limit)
    OXU_CAIRO(cairo_set_operator)
    OXU_CAIRO(cairo_set_source)
    OXU_CAIRO(cairo_set_source_rgb)
    OXU_CAIRO(cairo_set_source_rgba)
    OXU_CAIRO(cairo_set_source_surface)
    OXU_CAIRO(cairo_show_glyphs)
    OXU_CAIRO(cairo_show_page)
    OXU_CAIRO(cairo_status)
    OXU_CAIRO(cairo_stroke)
    OXU_CAIRO(cairo_surface_destroy)
    OXU_CAIRO(cairo_surface_finish)
    OXU_CAIRO(cairo_surface_flush)
    OXU_CAIRO(cairo_surface_mark_dirty)
    OXU_CAIRO(cairo_surface_reference)
    OXU_CAIRO(cairo_surface_status)
    OXU_CAIRO(cairo_surface_write_to_png)
    OXU_CAIRO(cairo_surface_write_to_png_stream)
    OXU_CAIRO(cairo_translate)
    OXU_PIXMAN(pixman_region32_contains_point)
    OXU_PIXMAN(pixman_region32_contains_rectangle)
    OXU_PIXMAN(pixman_region32_copy)
    OXU_PIXMAN(pixman_region32_extents)
    OXU_PIXMAN(pixman_region32_fini)
    OXU_PIXMAN(pixman_region32_init)
    OXU_PIXMAN(pixman_region32_init_rect)
    OXU_PIXMAN(pixman_region32_init_rects)
    OXU_PIXMAN(pixman_region32_intersect)
    OXU_PIXMAN(pixman_region32_not_empty)
    OXU_PIXMAN(pixman_region32_rectangles)
    OXU_PIXMAN(pixman_region32_subtract)
    OXU_PIXMAN(pixman_region32_translate)
    OXU_PIXMAN(pixman_region32_union)
    OXU_FREETYPE(FT_Done_Face)
    OXU_FREETYPE(FT_Get_Char_Index)
    OXU_FREETYPE(FT_Get_Sfnt_Table)
    OXU_FREETYPE(FT_Init_FreeType)
    OXU_FREETYPE(FT_Load_Glyph)
    OXU_FREETYPE(FT_New_Face)
    OXU_FREETYPE(FT_Outline_Decompose)
    OXU_FREETYPE(FT_Render_Glyph)
    OXU_FREETYPE(FT_Set_Char_Size)
    OXU_FREETYPE(FT_Set_Transform)
    OXU_FONTCONFIG(FcCharSetAddChar)
    OXU_FONTCONFIG(FcCharSetCreate)
    OXU_FONTCONFIG(FcCharSetDestroy)
    OXU_FONTCONFIG(FcCharSetHasChar)
    OXU_FONTCONFIG(FcConfigSubstitute)
    OXU_FONTCONFIG(FcDefaultSubstitute)
    OXU_FONTCONFIG(FcFontList)
    OXU_FONTCONFIG(FcFontMatch)
    OXU_FONTCONFIG(FcFontSetDestroy)
    OXU_FONTCONFIG(FcObjectSetBuild)
    OXU_FONTCONFIG(FcObjectSetDestroy)
    OXU_FONTCONFIG(FcPatternAddBool)
    OXU_FONTCONFIG(FcPatternAddCharSet)
    OXU_FONTCONFIG(FcPatternAddInteger)
    OXU_FONTCONFIG(FcPatternAddString)
    OXU_FONTCONFIG(FcPatternBuild)
    OXU_FONTCONFIG(FcPatternCreate)
    OXU_FONTCONFIG(FcPatternDestroy)
    OXU_FONTCONFIG(FcPatternGetBool)
    OXU_FONTCONFIG(FcPatternGetCharSet)
    OXU_FONTCONFIG(FcPatternGetInteger)
    OXU_FONTCONFIG(FcPatternGetString)
    OXU_FONTCONFIG(FcWeightFromOpenType)
    OXU_FONTCONFIG(FcWeightToOpenType)
    OXU_HARFBUZZ(hb_blob_create_from_file_or_fail)
    OXU_HARFBUZZ(hb_blob_destroy)
    OXU_HARFBUZZ(hb_buffer_add_utf16)
    OXU_HARFBUZZ(hb_buffer_create)
    OXU_HARFBUZZ(hb_buffer_destroy)
    OXU_HARFBUZZ(hb_buffer_get_glyph_infos)
    OXU_HARFBUZZ(hb_buffer_get_glyph_positions)
    OXU_HARFBUZZ(hb_buffer_guess_segment_properties)
    OXU_HARFBUZZ(hb_buffer_set_direction)
    OXU_HARFBUZZ(hb_buffer_set_script)
    OXU_HARFBUZZ(hb_face_create)
    OXU_HARFBUZZ(hb_face_destroy)
    OXU_HARFBUZZ(hb_face_get_upem)
    OXU_HARFBUZZ(hb_font_create)
    OXU_HARFBUZZ(hb_font_destroy)
    OXU_HARFBUZZ(hb_font_get_face)
    OXU_HARFBUZZ(hb_font_get_glyph_h_advance)
    OXU_HARFBUZZ(hb_font_set_scale)
    OXU_HARFBUZZ(hb_ot_layout_get_glyph_class)
    OXU_HARFBUZZ(hb_script_from_string)
    OXU_HARFBUZZ(hb_shape)
    OXU_HARFBUZZ(hb_shape_full)
    OXU_XCB(xcb_change_property)
    OXU_XCB(xcb_change_window_attributes)
    OXU_XCB(xcb_configure_window)
    OXU_XCB(xcb_connect)
    OXU_XCB(xcb_connection_has_error)
    OXU_XCB(xcb_convert_selection)
    OXU_XCB(xcb_create_gc)
    OXU_XCB(xcb_create_glyph_cursor)
    OXU_XCB(xcb_create_pixmap)
    OXU_XCB(xcb_create_window)
    OXU_XCB(xcb_destroy_window)
    OXU_XCB(xcb_discard_reply)
    OXU_XCB(xcb_disconnect)
    OXU_XCB(xcb_flush)
    OXU_XCB(xcb_format_next)
    OXU_XCB(xcb_free_gc)
    OXU_XCB(xcb_free_pixmap)
    OXU_XCB(xcb_generate_id)
    OXU_XCB(xcb_get_input_focus)
    OXU_XCB(xcb_get_input_focus_reply)
    OXU_XCB(xcb_get_maximum_request_length)
    OXU_XCB(xcb_get_property)
    OXU_XCB(xcb_get_property_reply)
    OXU_XCB(xcb_get_property_value)
    OXU_XCB(xcb_get_property_value_length)
    OXU_XCB(xcb_get_selection_owner)
    OXU_XCB(xcb_get_selection_owner_reply)
    OXU_XCB(xcb_get_setup)
    OXU_XCB(xcb_grab_pointer)
    OXU_XCB(xcb_intern_atom)
    OXU_XCB(xcb_intern_atom_reply)
    OXU_XCB(xcb_map_window)
    OXU_XCB(xcb_open_font)
    OXU_XCB(xcb_put_image)
    OXU_XCB(xcb_query_extension)
    OXU_XCB(xcb_query_extension_reply)
    OXU_XCB(xcb_request_check)
    OXU_XCB(xcb_screen_next)
    OXU_XCB(xcb_send_event)
    OXU_XCB(xcb_set_input_focus)
    OXU_XCB(xcb_set_selection_owner)
    OXU_XCB(xcb_setup_pixmap_formats_iterator)
    OXU_XCB(xcb_setup_roots_iterator)
    OXU_XCB(xcb_translate_coordinates)
    OXU_XCB(xcb_translate_coordinates_reply)
    OXU_XCB(xcb_ungrab_pointer)
    OXU_XCB(xcb_unmap_window)
    OXU_XCB(xcb_wait_for_event)
    OXU_XCB_XKB(xcb_xkb_per_client_flags)
    OXU_XCB_XKB(xcb_xkb_per_client_flags_reply)
    OXU_XCB_XKB(xcb_xkb_select_events_aux_checked)
    OXU_XCB_RENDER(xcb_render_create_cursor)
    OXU_XCB_RENDER(xcb_render_create_picture)
    OXU_XCB_RENDER(xcb_render_free_picture)
    OXU_XCB_RENDER(xcb_render_pictforminfo_next)
    OXU_XCB_RENDER(xcb_render_query_pict_formats)
    OXU_XCB_RENDER(xcb_render_query_pict_formats_formats_iterator)
    OXU_XCB_RENDER(xcb_render_query_pict_formats_reply)
    OXU_XCB_XFIXES(xcb_xfixes_query_version)
    OXU_XCB_XFIXES(xcb_xfixes_query_version_reply)
    OXU_XCB_XFIXES(xcb_xfixes_select_selection_input)
    OXU_XCB_XINPUT(xcb_input_xi_device_info_name)
    OXU_XCB_XINPUT(xcb_input_xi_device_info_name_length)
    OXU_XCB_XINPUT(xcb_input_xi_device_info_next)
    OXU_XCB_XINPUT(xcb_input_xi_query_device)
    OXU_XCB_XINPUT(xcb_input_xi_query_device_infos_iterator)
    OXU_XCB_XINPUT(xcb_input_xi_query_device_reply)
    OXU_XCB_XINPUT(xcb_input_xi_query_version)
    OXU_XCB_XINPUT(xcb_input_xi_query_version_reply)
    OXU_XCB_XINPUT(xcb_input_xi_select_events)
    OXU_XKBCOMMON(xkb_context_new)
    OXU_XKBCOMMON(xkb_context_unref)
    OXU_XKBCOMMON(xkb_keymap_key_get_syms_by_level)
    OXU_XKBCOMMON(xkb_keymap_max_keycode)
    OXU_XKBCOMMON(xkb_keymap_min_keycode)
    OXU_XKBCOMMON(xkb_keymap_unref)
    OXU_XKBCOMMON(xkb_state_key_get_one_sym)
    OXU_XKBCOMMON(xkb_state_key_get_utf32)
    OXU_XKBCOMMON(xkb_state_unref)
    OXU_XKBCOMMON(xkb_state_update_mask)
    OXU_XKBCOMMON_X11(xkb_x11_get_core_keyboard_device_id)
    OXU_XKBCOMMON_X11(xkb_x11_keymap_new_from_device)
    OXU_XKBCOMMON_X11(xkb_x11_setup_xkb_extension)
    OXU_XKBCOMMON_X11(xkb_x11_state_new_from_device));

// A program that links ICU in itself (OXU_ICU_LINKED_IN) calls it directly: it builds this file
// into its own objects, without these.
#if !defined(OXU_ICU_LINKED_IN)
asm(".text\n"
    OXU_ICU_UC(UCNV_FROM_U_CALLBACK_STOP)
    OXU_ICU_UC(u_charDigitValue)
    OXU_ICU_UC(u_charDirection)
    OXU_ICU_UC(u_charType)
    OXU_ICU_UC(u_hasBinaryProperty)
    OXU_ICU_UC(u_isUAlphabetic)
    OXU_ICU_UC(u_isULowercase)
    OXU_ICU_UC(u_isUUppercase)
    OXU_ICU_UC(u_isUWhiteSpace)
    OXU_ICU_UC(u_iscntrl)
    OXU_ICU_UC(u_isdigit)
    OXU_ICU_UC(u_isprint)
    OXU_ICU_UC(u_ispunct)
    OXU_ICU_UC(u_isspace)
    OXU_ICU_UC(u_strFromUTF8WithSub)
    OXU_ICU_UC(u_strToUTF8WithSub)
    OXU_ICU_UC(u_tolower)
    OXU_ICU_UC(u_toupper)
    OXU_ICU_UC(ubidi_close)
    OXU_ICU_UC(ubidi_getLevelAt)
    OXU_ICU_UC(ubidi_openSized)
    OXU_ICU_UC(ubidi_reorderLogical)
    OXU_ICU_UC(ubidi_reorderVisual)
    OXU_ICU_UC(ubidi_setPara)
    OXU_ICU_UC(ucnv_close)
    OXU_ICU_UC(ucnv_fromUChars)
    OXU_ICU_UC(ucnv_open)
    OXU_ICU_UC(ucnv_resetFromUnicode)
    OXU_ICU_UC(ucnv_resetToUnicode)
    OXU_ICU_UC(ucnv_reset)
    OXU_ICU_UC(ucnv_setFallback)
    OXU_ICU_UC(ucnv_setFromUCallBack)
    OXU_ICU_UC(ucnv_setSubstChars)
    OXU_ICU_UC(ucnv_toUChars)
    OXU_ICU_UC(uloc_canonicalize)
    OXU_ICU_UC(uloc_forLanguageTag)
    OXU_ICU_UC(uloc_getCountry)
    OXU_ICU_UC(uloc_getDefault)
    OXU_ICU_UC(uloc_getISO3Language)
    OXU_ICU_UC(uloc_getLanguage)
    OXU_ICU_UC(uscript_getScript)
    OXU_ICU_UC(uscript_getShortName)
    OXU_ICU_I18N(ucol_close)
    OXU_ICU_I18N(ucol_open)
    OXU_ICU_I18N(ucol_setStrength)
    OXU_ICU_I18N(ucol_strcoll)
    OXU_ICU_I18N(unum_close)
    OXU_ICU_I18N(unum_getSymbol)
    OXU_ICU_I18N(unum_open));
#endif

#endif  // __x86_64__
