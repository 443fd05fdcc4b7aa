# The five shared libraries. Each links, whole, the static libraries it is made of that exist
# so far, and libOxuPlatform.so; exported entry points carry default visibility in their own
# sources.

# Appends lib and, before it, every oxu_* library it links (depth first) to the global property
# OXU_PARTS_ORDER, each once: dependencies come before their users.
function(_oxu_add_part lib)
  get_property(order GLOBAL PROPERTY OXU_PARTS_ORDER)
  if(lib IN_LIST order)
    return()
  endif()
  get_target_property(deps ${lib} LINK_LIBRARIES)
  if(deps)
    foreach(dep IN LISTS deps)
      if(TARGET ${dep} AND dep MATCHES "^oxu_" AND NOT dep MATCHES "^oxu_platform_")
        _oxu_add_part(${dep})
      endif()
    endforeach()
  endif()
  set_property(GLOBAL APPEND PROPERTY OXU_PARTS_ORDER ${lib})
endfunction()

function(oxu_deliverable name)
  # The listed parts that exist and the parts they link in turn.
  set_property(GLOBAL PROPERTY OXU_PARTS_ORDER "")
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib})
      _oxu_add_part(${lib})
    endif()
  endforeach()
  get_property(parts GLOBAL PROPERTY OXU_PARTS_ORDER)
  set(entry ${CMAKE_BINARY_DIR}/deliverables/${name}.cpp)
  # Written only when its text changes, so configuring again does not relink every library.
  file(CONFIGURE OUTPUT ${entry} CONTENT "// ${name}: made of its static libraries.\n")
  add_library(${name} SHARED ${entry})
  set_target_properties(${name} PROPERTIES PREFIX "lib")
  target_link_options(${name} PRIVATE ${OXU_NO_UNDEFINED})
  target_link_libraries(${name} PRIVATE OxuPlatform)
  # Users before what they use: an archive is then named once, after every archive needing it.
  list(REVERSE parts)
  if(parts)
    target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${parts}>")
    # A part that another part links as its dependency stays whole as well.
    foreach(lib IN LISTS parts)
      set_property(TARGET ${name} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
    endforeach()
  endif()
endfunction()

set(OXU_VIEWER_PARTS
  oxu_foundation oxu_geometry oxu_displaylist_elements oxu_displaylist_document oxu_raster
  oxu_render oxu_view oxu_generator oxu_control oxu_control_services oxu_ui_shell
  oxu_ui_markup oxu_ui_tasks oxu_ui_customisation oxu_markup_model oxu_markup_tools
  oxu_compare oxu_pdfengine_gco oxu_pdfengine_gfx oxu_pdfengine_shade oxu_pdfengine_pdfdoc
  oxu_pdfengine_ffs oxu_pdfengine_jbig2 oxu_pdfengine_pdfupd oxu_export)

oxu_deliverable(OrlixClientX ${OXU_VIEWER_PARTS})
oxu_resources(OrlixClientX viewer)
# One language library per translated folder: its own table, complete with the English rest.
file(GLOB viewer_languages RELATIVE ${CMAKE_SOURCE_DIR}/res/viewer/lang ${CMAKE_SOURCE_DIR}/res/viewer/lang/*)
foreach(language IN LISTS viewer_languages)
  add_library(OrlixClientXResource_${language} SHARED)
  # Tables only, no code: the platform library is named all the same, as by every library.
  target_link_libraries(OrlixClientXResource_${language} PRIVATE -Wl,--no-as-needed OxuPlatform -Wl,--as-needed)
  oxu_resources(OrlixClientXResource_${language} viewer/lang/${language} FALLBACK viewer)
endforeach()
oxu_deliverable(Oxu.Qiv.Pagewright
  oxu_foundation oxu_geometry oxu_displaylist_elements oxu_displaylist_document oxu_raster
  oxu_render oxu_view oxu_generator oxu_markup_model oxu_markup_tools oxu_export oxu_converter)
oxu_deliverable(generic oxu_foundation oxu_http oxu_integration)
oxu_deliverable(OrlixClientXWrapper oxu_foundation oxu_http oxu_wrapper)
# Each carries its own build of the HTTP library and so its messages.
oxu_resources(generic generic FALLBACK http)
oxu_resources(OrlixClientXWrapper wrapper FALLBACK http)
oxu_deliverable(Fennick2DL oxu_foundation oxu_loader)
# Hosts load it by the name their loader registry gives, lower case, from their loader folder;
# it prints through the stand-in beside it and draws its pages through the "emf" loader.
if(TARGET oxu_loader)
  add_dependencies(Fennick2DL Vantrell emf2dl raster2dl)
  foreach(folder bin lib)
    if(folder STREQUAL "bin")
      set(target ../../lib/libFennick2DL.so)
    else()
      set(target ../libFennick2DL.so)
    endif()
    add_custom_command(TARGET Fennick2DL POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${folder}/Oxu.Loaders
      COMMAND ${CMAKE_COMMAND} -E create_symlink ${target} ${CMAKE_BINARY_DIR}/${folder}/Oxu.Loaders/libfennick2dl.so)
  endforeach()
endif()
