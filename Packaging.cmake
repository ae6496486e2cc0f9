# The Debian package (cpack -G DEB in the build folder): everything that
# `cmake --install` installs, under /usr. Its Depends are the libraries
# that dpkg-shlibdeps finds the programs linked with, and what they load
# at run time besides: a font for the labels' texts (Qt's platform plugins,
# xcb for the windows and offscreen for tessavo-print, come with libqt6gui6).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessavo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design self-adhesive labels and print them")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessavo designs self-adhesive labels (texts, pictures, shapes and barcodes)\n"
    "and prints them on sheets of label stock and on rolls in label printers,\n"
    "exactly as designed, filled from CSV and TSV data files.\n"
    "tessavo-print prints saved sheets from the command line, from a pipe and\n"
    "from a watched folder.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "" CPACK_PACKAGE_DESCRIPTION)
set(TESSAVO_PACKAGER "Tessavo <packages@tessavo.invalid>" CACHE STRING "The Maintainer of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSAVO_PACKAGER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The printing library is loaded when a job prints, libzip and FreeXL when
# a workbook is read and the metafile libraries when a metafile is drawn,
# so that the scan of shared libraries cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libcups2 (>= 2.2), ${LIBZIP_PACKAGE}, ${FREEXL_PACKAGE}, ${WMF_PACKAGE}, ${EMF2SVG_PACKAGE}")
# The printing system to print on, gLabels' label products, Qt's own
# dialogs in Croatian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups, glabels-data, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
