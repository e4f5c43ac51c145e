#!/usr/bin/env python3
"""Writes the sample application of qorframe, Orbweave Studio: its definition and its icons.

    apps/qorframe/tools/make_sample.py

writes apps/qorframe/sample/definition.json and apps/qorframe/sample/icons/{large,normal,small}/I_*.png
(32x32, 24x24 and 16x16 pixels). Both are kept in the repository, so that the host runs without Python;
run this again after changing the tables below. It needs nothing beyond Python's standard library.
"""

import json
import math
import os
import struct
import zlib

SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample")

# --- Command headers ------------------------------------------------------------------------------------------
# (identifier, title, icon family, accelerator, help). A title may repeat in another category: the Commands page
# tells such commands apart. Identifiers in INVISIBLE are not offered to the user.
HEADERS = {
    "File": [
        ("New", "New", "Document", "Ctrl+N", "Creates a new document"),
        ("Open", "Open...", "Folder", "Ctrl+O", "Opens a document"),
        ("Save", "Save", "Disk", "Ctrl+S", "Saves the active document"),
        ("SaveAs", "Save As...", "Disk", "Ctrl+Shift+S", "Saves the active document under another name"),
        ("SaveAll", "Save All", "Disk", "", "Saves every open document"),
        ("Close", "Close", "Document", "Ctrl+W", "Closes the active document"),
        ("Print", "Print...", "Printer", "Ctrl+P", "Prints the active document"),
        ("PrintPreview", "Print Preview", "Printer", "", "Shows the pages as they will print"),
        ("Export", "Export...", "ArrowRight", "", "Writes the document in another format"),
        ("Import", "Import...", "ArrowLeft", "", "Reads a file of another format into the document"),
        ("DocumentProperties", "Properties", "Document", "", "The author, the units and the notes of the document"),
        ("RecentFiles", "Recent Files", "Folder", "", "The documents opened last"),
        ("Exit", "Exit", "Cross", "Alt+F4", "Leaves Orbweave Studio"),
    ],
    "Edit": [
        ("Undo", "Undo", "ArrowLeft", "Ctrl+Z", "Undoes the last change"),
        ("Redo", "Redo", "ArrowRight", "Ctrl+Y", "Does again what was undone"),
        ("Cut", "Cut", "Scissors", "Ctrl+X", "Moves the selection to the clipboard"),
        ("Copy", "Copy", "Pages", "Ctrl+C", "Copies the selection to the clipboard"),
        ("Paste", "Paste", "Clipboard", "Ctrl+V", "Inserts the clipboard"),
        ("PasteSpecial", "Paste Special...", "Clipboard", "", "Inserts the clipboard in a chosen form"),
        ("Delete", "Delete", "Cross", "Del", "Deletes the selection"),
        ("SelectAll", "Select All", "Grid", "Ctrl+A", "Selects everything in the active document"),
        ("Find", "Find...", "Magnifier", "Ctrl+F", "Finds elements by name or property"),
        ("Links", "Links...", "Chain", "", "The documents this one refers to"),
        ("EditProperties", "Properties", "Wrench", "Alt+Enter", "The properties of the selection"),
        ("RepeatLast", "Repeat", "ArrowRight", "", "Runs the last command again"),
    ],
    "View": [
        ("FitAll", "Fit All", "Frame", "F", "Shows the whole document"),
        ("ZoomIn", "Zoom In", "Magnifier", "Ctrl++", "Magnifies the view"),
        ("ZoomOut", "Zoom Out", "Magnifier", "Ctrl+-", "Reduces the view"),
        ("ZoomArea", "Zoom Area", "Frame", "", "Magnifies the area drawn with the pointer"),
        ("Pan", "Pan", "Cross", "", "Moves the view"),
        ("RotateView", "Rotate", "Orbit", "", "Turns the view around the model"),
        ("NormalView", "Normal View", "Plane", "", "Looks straight at the selected plane"),
        ("ViewFront", "Front", "Box", "Ctrl+1", "Looks at the model from the front"),
        ("ViewTop", "Top", "Box", "Ctrl+2", "Looks at the model from the top"),
        ("ViewRight", "Right", "Box", "Ctrl+3", "Looks at the model from the right"),
        ("ViewIso", "Isometric", "Box", "Ctrl+0", "An isometric view of the model"),
        ("Shading", "Shading", "Sphere", "", "Shades the faces"),
        ("Wireframe", "Wireframe", "Circle", "", "Shows the edges only"),
        ("HiddenLines", "Hidden Lines", "Circle", "", "Shows the edges, the hidden ones dashed"),
        ("HideShow", "Hide/Show", "Eye", "H", "Hides the selection, or shows it again"),
        ("SwapVisible", "Swap Visible Space", "Eye", "", "Shows what is hidden and hides what is shown"),
        ("FullScreen", "Full Screen", "Frame", "F11", "Gives the whole screen to the view"),
        ("ViewGrid", "Grid", "Grid", "", "Shows the grid in the view"),
    ],
    "Selection": [
        ("Select", "Select", "Pointer", "Esc", "Selects elements with the pointer"),
        ("ResetSelectionFilter", "Reset Selection Filter", "Funnel", "", "Selects every kind of element again"),
        ("SelTypeVertex", "Vertices", "Point", "", "Only vertices can be selected"),
        ("SelTypeEdge", "Edges", "Line", "", "Only edges can be selected"),
        ("SelTypeFace", "Faces", "Plane", "", "Only faces can be selected"),
        ("SelTypeBody", "Bodies", "Box", "", "Only bodies can be selected"),
        ("SelTypeSketch", "Sketches", "Polyline", "", "Only sketches can be selected"),
        ("SelTypeDimension", "Dimensions", "Dimension", "", "Only dimensions can be selected"),
        ("SelModeRectangle", "Rectangle Selection", "Rectangle", "", "Selects what a rectangle encloses"),
        ("SelModeLasso", "Lasso Selection", "Spline", "", "Selects what a drawn outline encloses"),
        ("SelModePolygon", "Polygon Selection", "Polygon", "", "Selects what a polygon encloses"),
        ("SelModeTouching", "Touching Selection", "Rectangle", "", "Selects what a rectangle touches"),
        ("TrimFilterHead", "Trimmed Elements", "Funnel", "", "The filter keeps trimmed elements"),
        ("UntrimFilterHead", "Untrimmed Elements", "Funnel", "", "The filter keeps untrimmed elements"),
        ("QorStSnapOnVertexHead", "Snap on Vertex", "Point", "", "The pointer snaps on vertices"),
        ("CustomFilters", "Custom Filters...", "Funnel", "", "Defines and applies custom selection filters"),
    ],
    "Tools": [
        ("Customize", "Customize...", "Wrench", "", "Changes toolbars, commands, accelerators and the start menu"),
        ("Options", "Options...", "Gear", "", "The settings of Orbweave Studio"),
        ("Macros", "Macros...", "Script", "Alt+F8", "Records and plays macros"),
        ("ScriptEditor", "Script Editor", "Script", "", "Edits the scripts of the document"),
        ("Standards", "Standards...", "Book", "", "The drawing standards of the documents"),
        ("Licences", "Licences", "Key", "", "The licences in use"),
        ("HelpContents", "Help", "Book", "F1", "Opens the user's guide"),
        ("WhatsThis", "What's This?", "Pointer", "Shift+F1", "Tells what the element under the pointer does"),
        ("About", "About Orbweave Studio", "Book", "", "The version and the licence"),
        ("DebugDumpTree", "Dump Command Tree", "Script", "", "Writes the command tree to the console"),
    ],
    "Sketch": [
        ("Line", "Line", "Line", "L", "Draws a line from two points"),
        ("Polyline", "Polyline", "Polyline", "", "Draws connected lines and arcs"),
        ("ArcCentre", "Arc", "Arc", "A", "Draws an arc from its centre and two points"),
        ("Arc3Points", "Three-Point Arc", "Arc", "", "Draws an arc through three points"),
        ("ArcTangent", "Tangent Arc", "Arc", "", "Draws an arc tangent to a curve"),
        ("Circle", "Circle", "Circle", "C", "Draws a circle from its centre and radius"),
        ("Circle3Points", "Three-Point Circle", "Circle", "", "Draws a circle through three points"),
        ("Ellipse", "Ellipse", "Ellipse", "", "Draws an ellipse"),
        ("Spline", "Spline", "Spline", "S", "Draws a smooth curve through points"),
        ("Conic", "Conic", "Spline", "", "Draws a conic from its ends and tangents"),
        ("Rectangle", "Rectangle", "Rectangle", "R", "Draws a rectangle from two corners"),
        ("CentredRectangle", "Centred Rectangle", "Rectangle", "", "Draws a rectangle from its centre"),
        ("Parallelogram", "Parallelogram", "Polygon", "", "Draws a parallelogram from three corners"),
        ("Polygon", "Polygon", "Polygon", "", "Draws a regular polygon"),
        ("Slot", "Slot", "Slot", "", "Draws a straight slot"),
        ("ArcSlot", "Arc Slot", "Slot", "", "Draws a curved slot"),
        ("SketchPoint", "Point", "Point", "", "Places a point"),
        ("OffsetCurve", "Offset", "Offset", "", "Draws curves at a distance from others"),
        ("TrimCurve", "Trim", "Scissors", "T", "Cuts curves at their intersections"),
        ("ExtendCurve", "Extend", "ArrowRight", "", "Lengthens curves up to others"),
        ("BreakCurve", "Break", "Scissors", "", "Splits a curve at a point"),
        ("SketchMirror", "Mirror", "Mirror", "", "Mirrors curves about a line"),
        ("SketchFillet", "Fillet", "Fillet", "", "Rounds a corner of two curves"),
        ("SketchChamfer", "Chamfer", "Chamfer", "", "Bevels a corner of two curves"),
        ("ProjectEdges", "Project", "ArrowDown", "", "Projects edges of the model onto the sketch"),
        ("IntersectEdges", "Intersect", "Cross", "", "Draws where the model crosses the sketch plane"),
        ("MoveCurves", "Move", "ArrowRight", "", "Moves curves"),
        ("RotateCurves", "Rotate", "Orbit", "", "Turns curves around a point"),
        ("ScaleCurves", "Scale", "Frame", "", "Scales curves about a point"),
        ("SketchText", "Text", "Text", "", "Writes text as curves"),
        ("ConstructionMode", "Construction Mode", "Line", "", "New curves are construction curves"),
        ("SketchGrid", "Sketch Grid", "Grid", "", "Shows the sketch grid"),
        ("SnapToGrid", "Snap to Grid", "Grid", "", "Points snap on the grid"),
        ("ExitSketch", "Exit Sketch", "ArrowUp", "", "Leaves the sketch"),
    ],
    "Constraints": [
        ("Coincident", "Coincident", "Point", "", "Makes two points coincide"),
        ("Concentric", "Concentric", "Circle", "", "Gives two circles one centre"),
        ("Tangent", "Tangent", "Arc", "", "Makes two curves tangent"),
        ("Parallel", "Parallel", "Parallel", "", "Makes two lines parallel"),
        ("Perpendicular", "Perpendicular", "Perpendicular", "", "Makes two lines perpendicular"),
        ("Horizontal", "Horizontal", "Line", "", "Makes a line horizontal"),
        ("Vertical", "Vertical", "Line", "", "Makes a line vertical"),
        ("Equal", "Equal", "Parallel", "", "Gives two curves the same size"),
        ("Fix", "Fix", "Key", "", "Fixes a curve where it is"),
        ("SymmetricConstraint", "Symmetric", "Mirror", "", "Makes two points symmetric about a line"),
        ("AutoConstrain", "Auto Constrain", "Chain", "", "Adds the constraints the sketch suggests"),
        ("AnimateConstraint", "Animate Constraint", "Orbit", "", "Runs a dimension through a range of values"),
    ],
    "Dimensions": [
        ("SmartDimension", "Dimension", "Dimension", "D", "Dimensions what is selected"),
        ("LinearDimension", "Linear Dimension", "Dimension", "", "A horizontal or vertical distance"),
        ("AlignedDimension", "Aligned Dimension", "Dimension", "", "A distance along two points"),
        ("AngularDimension", "Angle", "Angle", "", "An angle between two lines"),
        ("RadialDimension", "Radius", "Circle", "", "The radius of an arc"),
        ("DiameterDimension", "Diameter", "Circle", "", "The diameter of a circle"),
        ("ChainDimension", "Chain Dimensions", "Dimension", "", "Dimensions end to end"),
        ("OrdinateDimension", "Ordinate Dimensions", "Dimension", "", "Distances from one origin"),
        ("ArcLengthDimension", "Arc Length", "Arc", "", "The length of an arc"),
        ("DimensionStyle", "Dimension Style...", "Text", "", "The look of the dimensions"),
    ],
    "Annotation": [
        ("AnnotationText", "Text", "Text", "", "Writes a text on the sheet"),
        ("Leader", "Leader", "ArrowLeft", "", "A text with an arrow to an element"),
        ("Balloon", "Balloon", "Circle", "B", "Numbers a part of an assembly"),
        ("Hatch", "Hatch", "Hatch", "", "Fills an area with a pattern"),
        ("CentreMark", "Centre Mark", "Cross", "", "Marks the centre of a circle"),
        ("CentreLine", "Centre Line", "Line", "", "Draws the axis of a feature"),
        ("SurfaceFinish", "Surface Finish", "Check", "", "The roughness of a face"),
        ("WeldSymbol", "Weld Symbol", "Check", "", "How two parts are welded"),
        ("Datum", "Datum", "Flag", "", "Names a datum feature"),
        ("GeometricTolerance", "Geometric Tolerance", "Frame", "", "A feature control frame"),
        ("RevisionCloud", "Revision Cloud", "Spline", "", "Circles a change"),
        ("AnnotationMirror", "Mirror", "Mirror", "", "Mirrors annotations about a line"),
        ("Markup", "Markup", "Pen", "", "Free-hand notes on the sheet"),
        ("Comment", "Comment", "Text", "", "A comment for the reviewers"),
    ],
    "Sheets": [
        ("NewSheet", "New Sheet", "Document", "", "Adds a sheet to the drawing"),
        ("SheetFormat", "Sheet Format...", "Document", "", "The size and the frame of the sheet"),
        ("FrontView", "Front View", "Box", "", "Places a view of the model"),
        ("ProjectionView", "Projection View", "Box", "", "Projects a view from another"),
        ("SectionView", "Section View", "Section", "", "A view cut by a line"),
        ("DetailView", "Detail View", "Magnifier", "", "A magnified part of a view"),
        ("AuxiliaryView", "Auxiliary View", "Box", "", "A view along an edge"),
        ("BreakView", "Broken View", "Scissors", "", "Shortens a long view"),
        ("CropView", "Crop View", "Frame", "", "Keeps part of a view"),
        ("TitleBlock", "Title Block", "Table", "", "Fills the title block"),
        ("BillOfMaterials", "Bill of Materials", "Table", "", "Lists the parts of an assembly"),
        ("UpdateViews", "Update", "Orbit", "Ctrl+U", "Updates the views after changes to the model"),
    ],
    "Solids": [
        ("Extrude", "Extrude", "Extrude", "E", "Extrudes a profile into a solid"),
        ("Revolve", "Revolve", "Revolve", "", "Turns a profile around an axis"),
        ("Sweep", "Sweep", "Sweep", "", "Sweeps a profile along a path"),
        ("Loft", "Loft", "Loft", "", "Joins profiles into a solid"),
        ("Pocket", "Pocket", "Box", "", "Cuts a profile into a solid"),
        ("Groove", "Groove", "Revolve", "", "Cuts a turned profile into a solid"),
        ("Hole", "Hole", "Circle", "", "Drills holes"),
        ("Thread", "Thread", "Spring", "", "Threads a cylinder"),
        ("Rib", "Rib", "Line", "", "A thin wall from an open profile"),
        ("Shell", "Shell", "Box", "", "Hollows a solid"),
        ("Draft", "Draft", "Angle", "", "Tilts faces for moulding"),
        ("SolidFillet", "Fillet", "Fillet", "", "Rounds edges"),
        ("SolidChamfer", "Chamfer", "Chamfer", "", "Bevels edges"),
        ("SolidMirror", "Mirror", "Mirror", "", "Mirrors features or bodies about a plane"),
        ("LinearPattern", "Linear Pattern", "Pattern", "", "Repeats features along directions"),
        ("CircularPattern", "Circular Pattern", "Pattern", "", "Repeats features around an axis"),
        ("CurvePattern", "Pattern along Curve", "Pattern", "", "Repeats features along a curve"),
        ("Union", "Union", "Union", "", "Joins bodies"),
        ("Subtract", "Subtract", "Subtract", "", "Takes bodies away from another"),
        ("IntersectBodies", "Intersect", "Union", "", "Keeps what bodies share"),
        ("SplitBody", "Split", "Scissors", "", "Cuts a body with a plane or a surface"),
        ("Thicken", "Thicken", "Offset", "", "Gives a surface a thickness"),
        ("ScaleBody", "Scale", "Frame", "", "Scales a body"),
        ("MoveBody", "Move", "ArrowRight", "M", "Moves or turns bodies"),
        ("OffsetFace", "Offset", "Offset", "", "Moves faces along their normals"),
        ("DeleteFace", "Delete Face", "Cross", "", "Removes faces and heals the body"),
        ("SolidSection", "Section", "Section", "", "Shows the model cut by a plane"),
    ],
    "Surfaces": [
        ("ExtrudeSurface", "Extrude", "Extrude", "", "Extrudes a curve into a surface"),
        ("RevolveSurface", "Revolve", "Revolve", "", "Turns a curve around an axis"),
        ("SweepSurface", "Sweep", "Sweep", "", "Sweeps a curve along a path"),
        ("LoftSurface", "Loft", "Loft", "", "Joins curves into a surface"),
        ("BlendSurface", "Blend", "Spline", "", "A smooth surface between two edges"),
        ("FillSurface", "Fill", "Polygon", "", "Fills a closed boundary"),
        ("OffsetSurface", "Offset", "Offset", "", "A surface at a distance from another"),
        ("TrimSurface", "Trim", "Scissors", "", "Cuts surfaces with each other"),
        ("UntrimSurface", "Untrim", "Scissors", "", "Takes the trims off a surface"),
        ("JoinSurfaces", "Join", "Chain", "J", "Joins surfaces into one"),
        ("SplitSurface", "Split", "Scissors", "", "Cuts a surface with a curve"),
        ("ExtendSurface", "Extend", "ArrowRight", "", "Extends a surface beyond its edge"),
        ("MatchSurface", "Match", "Chain", "", "Matches a surface to another's edge"),
        ("RuledSurface", "Ruled Surface", "Parallel", "", "A surface of straight lines between curves"),
        ("NetworkSurface", "Network Surface", "Grid", "", "A surface through a network of curves"),
        ("KnitSurfaces", "Knit into Solid", "Box", "", "Turns closed surfaces into a solid"),
        ("CurvatureAnalysis", "Curvature", "Spline", "", "Shows the curvature of faces in colours"),
        ("ZebraStripes", "Zebra Stripes", "Hatch", "", "Shows how smoothly faces meet"),
        ("DraftAnalysis", "Draft Analysis", "Angle", "", "Shows the draft angle of faces"),
        ("HealSurfaces", "Heal", "Check", "", "Closes small gaps between surfaces"),
    ],
    "Rendering": [
        ("Materials", "Materials...", "Sphere", "", "Gives bodies a material"),
        ("Appearance", "Appearance", "Sphere", "", "The colour and the finish of faces"),
        ("Decal", "Decal", "Document", "", "Puts an image on a face"),
        ("PointLight", "Point Light", "Bulb", "", "A light that shines everywhere"),
        ("SpotLight", "Spot Light", "Bulb", "", "A light in a cone"),
        ("AreaLight", "Area Light", "Bulb", "", "A light from a rectangle"),
        ("SunLight", "Sun", "Sun", "", "Daylight from a place and a time"),
        ("Environment", "Environment...", "Sphere", "", "The scene around the model"),
        ("CameraView", "Camera", "Camera", "", "Places a camera"),
        ("Render", "Render", "Camera", "F9", "Renders the view"),
        ("RenderRegion", "Render Region", "Frame", "", "Renders part of the view"),
        ("Turntable", "Turntable", "Orbit", "", "Renders the model turning"),
        ("Denoise", "Denoise", "Check", "", "Smooths the rendered image"),
        ("RenderSettings", "Render Settings...", "Gear", "", "Quality, size and passes of the rendering"),
        ("SaveImage", "Save Image...", "Disk", "", "Saves the rendered image"),
        ("RenderQueue", "Render Queue", "Table", "", "Renders views one after another"),
        ("RenderPreview", "Live Preview", "Eye", "", "Renders while the model changes"),
    ],
    "Assembly": [
        ("InsertComponent", "Insert Component...", "Box", "I", "Places a part or an assembly"),
        ("NewComponent", "New Component", "Document", "", "Makes a new part inside the assembly"),
        ("ReplaceComponent", "Replace Component...", "Pages", "", "Puts another part in a component's place"),
        ("MateCoincident", "Coincident Mate", "Point", "", "Makes faces or points of two parts meet"),
        ("MateConcentric", "Concentric Mate", "Circle", "", "Aligns the axes of two parts"),
        ("MateDistance", "Distance Mate", "Dimension", "", "Keeps two parts at a distance"),
        ("MateAngle", "Angle Mate", "Angle", "", "Keeps two parts at an angle"),
        ("FixComponent", "Fix", "Key", "", "Fixes a component where it is"),
        ("ComponentPattern", "Pattern", "Pattern", "", "Repeats components"),
        ("MirrorComponent", "Mirror", "Mirror", "", "Mirrors components about a plane"),
        ("ExplodedView", "Exploded View", "ArrowUp", "", "Moves the parts apart to show how they fit"),
        ("CollisionCheck", "Check Collisions", "Union", "", "Stops parts where they collide while dragged"),
        ("IsolateComponent", "Isolate", "Eye", "", "Shows the selected components only"),
        ("SuppressComponent", "Suppress", "Cross", "", "Takes components out of the assembly for now"),
        ("ReorderComponents", "Reorder", "Table", "", "Changes the order of the components"),
        ("FlexibleSubassembly", "Flexible Subassembly", "Chain", "", "Lets the parts of a subassembly move"),
    ],
    "Layers": [
        ("LayerManager", "Layers...", "Pages", "", "Creates, renames and deletes layers"),
        ("NewLayer", "New Layer", "Pages", "", "Adds a layer"),
        ("CurrentLayer", "Current Layer", "Pages", "", "The layer new elements go on"),
        ("MoveToLayer", "Move to Layer", "ArrowRight", "", "Puts the selection on another layer"),
        ("LayerOff", "Hide Layer", "Eye", "", "Hides the elements of a layer"),
        ("LayerOn", "Show Layer", "Eye", "", "Shows the elements of a layer"),
        ("LayerLock", "Lock Layer", "Key", "", "Protects the elements of a layer from changes"),
        ("LayerFilter", "Layer Filter", "Funnel", "", "Selects on some layers only"),
        ("LayerStates", "Layer States...", "Table", "", "Saves and restores which layers are shown"),
    ],
    "Measure": [
        ("MeasureItem", "Measure", "Ruler", "", "Measures the selection"),
        ("MeasureDistance", "Distance", "Ruler", "", "The distance between two elements"),
        ("MeasureAngle", "Angle", "Angle", "", "The angle between two elements"),
        ("MeasureArea", "Area", "Polygon", "", "The area of faces"),
        ("MassProperties", "Mass Properties", "Box", "", "Mass, centre of gravity and inertia"),
        ("Interference", "Interference", "Union", "", "Where bodies overlap"),
        ("Clearance", "Clearance", "Parallel", "", "The smallest gap between bodies"),
    ],
}

INVISIBLE = {"RecentFiles", "RepeatLast", "Licences", "DebugDumpTree", "AnimateConstraint", "RenderQueue"}
TOGGLES = {"TrimFilterHead", "UntrimFilterHead", "QorStSnapOnVertexHead", "ViewGrid", "ConstructionMode",
           "SketchGrid", "SnapToGrid", "RenderPreview"}
SELECTION_TYPES = {"SelTypeVertex", "SelTypeEdge", "SelTypeFace", "SelTypeBody", "SelTypeSketch", "SelTypeDimension"}
SELECTION_MODES = {"SelModeRectangle", "SelModeLasso", "SelModePolygon", "SelModeTouching"}
# Headers whose commands live in the customisation module.
MODULE_CLASSES = {"Customize": "QorDnDCustomize", "CustomFilters": "QorAfrCustomFiltersCmd"}
# User aliases of a few commands, and the commands whose pressed and focused icons ("IP_", "IF_") the
# definition gives; a reset in the command properties panel derives them for the others.
ALIASES = {"New": "new", "Open": "op", "Save": "sv", "FitAll": "fit", "ZoomIn": "zi", "Line": "ln",
           "Polyline": "pl", "Circle": "ci", "ArcCentre": "arc"}
ICON_VARIANTS = {"New", "Open", "Save", "Line", "Circle"}
# Headers that open the sample's own dialogs; the others only say that they ran.
SAMPLE_CLASSES = {"DocumentProperties": "QorSampleDocumentDialog"}

# --- The command tree -------------------------------------------------------------------------------------------


def starters(*commands):
    """Starters of commands; a "~" before a command gives it a low weight, a "-" hides it."""
    nodes = []
    for command in commands:
        node = {"name": command.lstrip("~-"), "command": command.lstrip("~-")}
        if command.startswith("~"):
            node["weight"] = 0.3
        if command.startswith("-"):
            node["displayed"] = False
        nodes.append(node)
    return nodes


def group(name, *commands, weight=None):
    node = {"name": name, "children": starters(*commands)}
    if weight is not None:
        node["weight"] = weight
    return node


def toolbar(name, title, *commands, **members):
    """An old-style toolbar: its commands sit in it without groups."""
    return dict({"name": name, "title": title, "children": starters(*commands)}, **members)


def action_bar(name, title, *groups, **members):
    return dict({"name": name, "title": title, "representation": "AfrActionBarSection", "children": list(groups)},
                **members)


def menu(name, *items):
    return {"name": name, "children": [
        {"name": item[0], "children": starters(*item[1:])} for item in items]}


GLOBAL_SECTIONS = [
    dict(menu("MenuBar",
              ("File", "New", "Open", "Save", "SaveAs", "SaveAll", "Close", "Print", "PrintPreview", "Export",
               "Import", "DocumentProperties", "Exit"),
              ("Edit", "Undo", "Redo", "Cut", "Copy", "Paste", "PasteSpecial", "Delete", "SelectAll", "Find",
               "Links", "EditProperties"),
              ("View", "FitAll", "ZoomIn", "ZoomOut", "Shading", "Wireframe", "HiddenLines", "HideShow",
               "FullScreen", "ViewGrid"),
              ("Tools", "Customize", "CustomFilters", "Options", "Macros", "ScriptEditor", "Standards"),
              ("Help", "HelpContents", "WhatsThis", "About")),
         menuBar=True, title="Menu Bar"),
    toolbar("Standard", "Standard", "New", "Open", "Save", "Print", "Undo", "Redo", "Cut", "Copy", "Paste"),
    toolbar("View", "View", "FitAll", "ZoomIn", "ZoomOut", "ZoomArea", "Pan", "RotateView", "NormalView",
            "ViewIso", "Shading", "Wireframe", "~HiddenLines", "HideShow"),
    toolbar("Selection", "Selection", "Select", "ResetSelectionFilter", "SelTypeVertex", "SelTypeEdge",
            "SelTypeFace", "SelTypeBody", "SelTypeSketch", "SelTypeDimension", "SelModeRectangle", "SelModeLasso",
            "SelModePolygon", "SelModeTouching", "TrimFilterHead", "UntrimFilterHead", "QorStSnapOnVertexHead",
            "CustomFilters", representation="AfrDialogRepType"),
    toolbar("Tools", "Tools", "Customize", "Options", "Macros", "MeasureItem", "-DebugDumpTree"),
    toolbar("Measure", "Measure", "MeasureDistance", "MeasureAngle", "MeasureArea", "MassProperties",
            visible=False),
    action_bar("AfrActionBarFixedSection", "Essentials", group("EssentialGroup", "Undo", "Redo", "FitAll", "Select")),
    {"name": "ActionPad", "title": "Action Pad", "representation": "AfrActionPadSection",
     "children": [group("ActionPadCont1", "Save", "Undo", "Redo"), group("ActionPadCont2", "MeasureItem")]},
    {"name": "Status", "kind": "bottomToolbar", "noCusto": True},
]

WORKSHOPS = [
    {"name": "Drafting", "title": "Drafting", "initialWorkbench": "Sketching",
     "sections": [toolbar("DraftingTools", "Drafting Tools", "ViewGrid", "MeasureDistance", "Standards"),
                  toolbar("Layers", "Layers", "LayerManager", "NewLayer", "CurrentLayer", "MoveToLayer", "LayerOff",
                          "LayerOn", "LayerLock", "~LayerFilter", "~LayerStates")],
     "workbenches": [
         {"name": "Sketching", "title": "Sketching", "sections": [
             action_bar("SketchProfiles", "Profiles",
                        group("Lines", "Line", "Polyline", "Spline", "~Conic"),
                        group("Arcs", "ArcCentre", "Arc3Points", "ArcTangent", "Circle", "Circle3Points", "Ellipse"),
                        group("Shapes", "Rectangle", "CentredRectangle", "~Parallelogram", "Polygon", "Slot",
                              "~ArcSlot", "SketchPoint", "SketchText")),
             action_bar("SketchOperations", "Operations",
                        group("Modify", "TrimCurve", "ExtendCurve", "BreakCurve", "OffsetCurve"),
                        group("Corners", "SketchFillet", "SketchChamfer"),
                        group("Transform", "SketchMirror", "MoveCurves", "RotateCurves", "ScaleCurves", weight=0.8),
                        group("Model", "ProjectEdges", "IntersectEdges")),
             action_bar("SketchConstraints", "Constraints",
                        group("Geometric", "Coincident", "Concentric", "Tangent", "Parallel", "Perpendicular",
                              "Horizontal", "Vertical", "Equal", "Fix", "SymmetricConstraint"),
                        group("Automatic", "AutoConstrain", "-AnimateConstraint"),
                        group("Dimensions", "SmartDimension", "AngularDimension")),
             toolbar("SketchTools", "Sketch Tools", "ConstructionMode", "SketchGrid", "SnapToGrid", "ExitSketch")]},
         {"name": "Annotation", "title": "Annotation & Dimensions", "sections": [
             action_bar("Dimensions", "Dimensions",
                        group("Distances", "SmartDimension", "LinearDimension", "AlignedDimension",
                              "ChainDimension", "OrdinateDimension"),
                        group("Curves", "AngularDimension", "RadialDimension", "DiameterDimension",
                              "ArcLengthDimension"),
                        group("Style", "DimensionStyle", weight=0.4)),
             action_bar("Annotations", "Annotations",
                        group("Texts", "AnnotationText", "Leader", "Balloon", "Comment"),
                        group("Marks", "CentreMark", "CentreLine", "Hatch", "RevisionCloud", "AnnotationMirror")),
             action_bar("Symbols", "Symbols",
                        group("Manufacturing", "SurfaceFinish", "WeldSymbol", "Datum", "GeometricTolerance"),
                        group("Review", "Markup", "Comment"))]},
         {"name": "Layout", "title": "Sheet Layout", "sections": [
             action_bar("Sheets", "Sheets", group("SheetGroup", "NewSheet", "SheetFormat", "TitleBlock")),
             action_bar("Views", "Views",
                        group("Placed", "FrontView", "ProjectionView", "AuxiliaryView"),
                        group("Derived", "SectionView", "DetailView", "BreakView", "CropView"),
                        group("Refresh", "UpdateViews")),
             toolbar("Tables", "Tables", "BillOfMaterials", "TitleBlock", "Balloon")]},
     ]},
    {"name": "Modelling", "title": "Modelling", "initialWorkbench": "SolidModelling",
     "sections": [toolbar("ModellingTools", "Modelling Tools", "MeasureItem", "MassProperties", "Interference",
                          "Clearance", "SolidSection")],
     "workbenches": [
         {"name": "SolidModelling", "title": "Solid Modelling", "sections": [
             action_bar("SolidFeatures", "Features",
                        group("Additive", "Extrude", "Revolve", "Sweep", "Loft", "Rib"),
                        group("Subtractive", "Pocket", "Groove", "Hole", "~Thread")),
             action_bar("DressUp", "Dress-Up",
                        group("Edges", "SolidFillet", "SolidChamfer"),
                        group("Faces", "Shell", "Draft", "Thicken", "OffsetFace", "~DeleteFace")),
             action_bar("Transformations", "Transformations",
                        group("Copies", "SolidMirror", "LinearPattern", "CircularPattern", "CurvePattern"),
                        group("Placement", "MoveBody", "ScaleBody", weight=0.6)),
             action_bar("Booleans", "Booleans", group("BooleanGroup", "Union", "Subtract", "IntersectBodies",
                                                      "SplitBody")),
             action_bar("AssemblyTools", "Assembly",
                        group("Components", "InsertComponent", "NewComponent", "ReplaceComponent", "FixComponent",
                              "ComponentPattern", "MirrorComponent"),
                        group("Mates", "MateCoincident", "MateConcentric", "MateDistance", "MateAngle"),
                        group("Motion", "ExplodedView", "CollisionCheck", "~FlexibleSubassembly"),
                        group("Structure", "IsolateComponent", "SuppressComponent", "-ReorderComponents",
                              weight=0.5))]},
         {"name": "SurfaceModelling", "title": "Surfaces", "sections": [
             action_bar("SurfaceCreation", "Surface Creation",
                        group("Swept", "ExtrudeSurface", "RevolveSurface", "SweepSurface", "LoftSurface"),
                        group("Filled", "BlendSurface", "FillSurface", "RuledSurface", "NetworkSurface"),
                        group("Derived", "OffsetSurface", "Thicken")),
             action_bar("SurfaceOperations", "Surface Operations",
                        group("Cut", "TrimSurface", "UntrimSurface", "SplitSurface"),
                        group("Connect", "JoinSurfaces", "MatchSurface", "ExtendSurface", "KnitSurfaces",
                              "~HealSurfaces")),
             toolbar("SurfaceAnalysis", "Surface Analysis", "CurvatureAnalysis", "ZebraStripes", "DraftAnalysis")]},
         {"name": "Rendering", "title": "Rendering", "sections": [
             action_bar("Looks", "Materials", group("Finish", "Materials", "Appearance", "Decal")),
             action_bar("Lights", "Lights", group("Sources", "PointLight", "SpotLight", "AreaLight", "SunLight"),
                        group("Scene", "Environment", "CameraView")),
             action_bar("RenderSection", "Render",
                        group("Run", "Render", "RenderRegion", "Turntable", "RenderPreview"),
                        group("Output", "Denoise", "SaveImage", "RenderSettings", "-RenderQueue"))]},
     ]},
]

WORKBENCHES = [
    {"name": "Sketching", "title": "Sketching", "accelerator": "Ctrl+Shift+K"},
    {"name": "SolidModelling", "title": "Solid Modelling", "accelerator": "Ctrl+Shift+M"},
    {"name": "QuickReview", "title": "Quick Review", "father": "Modelling", "transient": True},
]

APPS = [
    {"name": "SketchingApp", "workbench": "Sketching"},
    {"name": "AnnotationApp", "workbench": "Annotation"},
    {"name": "LayoutApp", "title": "Sheet Layout", "workbench": "Layout"},
    {"name": "SolidApp", "workbench": "SolidModelling"},
    {"name": "SurfacesApp", "title": "Surface Design", "workbench": "SurfaceModelling"},
    {"name": "RenderStudioApp", "title": "Render Studio", "workbench": "Rendering"},
    {"name": "ReviewOnline", "title": "Review", "workbench": "QuickReview", "type": 1, "typeSuffix": " (Web)"},
]


def header_json(category, entry):
    identifier, title, family, accelerator, help_text = entry
    header = {"id": identifier, "title": title, "category": category, "icon": "I_" + family, "help": help_text}
    if accelerator:
        header["accelerator"] = accelerator
    if identifier in ALIASES:
        header["alias"] = ALIASES[identifier]
    if identifier in ICON_VARIANTS:
        header["icons"] = {"2": "IP_" + family, "4": "IF_" + family}
    if identifier in TOGGLES:
        header["kind"] = "toggle"
    elif identifier in SELECTION_TYPES:
        header["kind"] = "selectionType"
    elif identifier in SELECTION_MODES:
        header["kind"] = "selectionMode"
    if identifier in MODULE_CLASSES:
        header.update({"library": "QorAfrCustomize", "class": MODULE_CLASSES[identifier]})
    elif identifier in SAMPLE_CLASSES:
        header.update({"library": "qorframe", "class": SAMPLE_CLASSES[identifier]})
    elif identifier not in TOGGLES:
        header.update({"library": "qorframe", "class": "QorSampleCommand", "argument": title})
    if identifier in INVISIBLE:
        header["visible"] = False
    return header


def definition():
    headers = [header_json(category, entry) for category, entries in HEADERS.items() for entry in entries]
    return {
        "frame": {"title": "Orbweave Studio", "releaseName": "Orbweave Studio 2.4", "currentWorkshop": "Drafting",
                  "saveFileBaseName": "OrbweaveFrame"},
        "sections": GLOBAL_SECTIONS,
        "workshops": WORKSHOPS,
        "headers": headers,
        "workbenches": WORKBENCHES,
        "apps": APPS,
        "favourites": ["Sketching", "SolidModelling", "Rendering"],
    }


def check(tree):
    """Every starter names a header, so that a slip in the tables is found here and not by a user."""
    known = {header["id"] for header in tree["headers"]}
    def walk(nodes):
        for node in nodes:
            if "command" in node and node["command"] not in known:
                raise SystemExit("no header " + node["command"])
            walk(node.get("children", []))
            walk(node.get("sections", []))
            walk(node.get("workbenches", []))
    walk(tree["sections"])
    walk(tree["workshops"])


# --- Icons ------------------------------------------------------------------------------------------------------
# Each icon family is a few strokes in a unit square, drawn in white on a rounded square of its colour.

COLOURS = [(46, 94, 170), (196, 84, 44), (56, 142, 60), (123, 77, 160), (0, 131, 143), (173, 50, 90),
           (120, 100, 40), (70, 70, 90)]


def seg(x0, y0, x1, y1):
    return ("seg", x0, y0, x1, y1)


def ring(cx, cy, r):
    return ("ring", cx, cy, r)


def disc(cx, cy, r):
    return ("disc", cx, cy, r)


def box(x0, y0, x1, y1):
    return [seg(x0, y0, x1, y0), seg(x1, y0, x1, y1), seg(x1, y1, x0, y1), seg(x0, y1, x0, y0)]


def polyline(*points):
    return [seg(*points[i], *points[i + 1]) for i in range(len(points) - 1)]


def arc(cx, cy, r, start, end, steps=10):
    points = [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
               cy - r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]
    return polyline(*points)


FAMILIES = {
    "Document": polyline((0.3, 0.2), (0.6, 0.2), (0.72, 0.32), (0.72, 0.8), (0.3, 0.8), (0.3, 0.2)),
    "Folder": polyline((0.2, 0.35), (0.4, 0.35), (0.45, 0.28), (0.8, 0.28), (0.8, 0.75), (0.2, 0.75), (0.2, 0.35)),
    "Disk": box(0.22, 0.22, 0.78, 0.78) + box(0.35, 0.22, 0.65, 0.42),
    "Printer": box(0.2, 0.4, 0.8, 0.7) + box(0.32, 0.22, 0.68, 0.4) + box(0.32, 0.62, 0.68, 0.8),
    "ArrowRight": [seg(0.2, 0.5, 0.78, 0.5), seg(0.78, 0.5, 0.58, 0.3), seg(0.78, 0.5, 0.58, 0.7)],
    "ArrowLeft": [seg(0.8, 0.5, 0.22, 0.5), seg(0.22, 0.5, 0.42, 0.3), seg(0.22, 0.5, 0.42, 0.7)],
    "ArrowUp": [seg(0.5, 0.8, 0.5, 0.22), seg(0.5, 0.22, 0.3, 0.42), seg(0.5, 0.22, 0.7, 0.42)],
    "ArrowDown": [seg(0.5, 0.2, 0.5, 0.78), seg(0.5, 0.78, 0.3, 0.58), seg(0.5, 0.78, 0.7, 0.58)],
    "Cross": [seg(0.25, 0.25, 0.75, 0.75), seg(0.75, 0.25, 0.25, 0.75)],
    "Scissors": [ring(0.32, 0.7, 0.1), ring(0.68, 0.7, 0.1), seg(0.38, 0.62, 0.7, 0.2), seg(0.62, 0.62, 0.3, 0.2)],
    "Pages": box(0.2, 0.2, 0.6, 0.65) + box(0.4, 0.38, 0.8, 0.82),
    "Clipboard": box(0.25, 0.25, 0.75, 0.82) + box(0.4, 0.18, 0.6, 0.3),
    "Grid": [seg(0.2, y, 0.8, y) for y in (0.2, 0.4, 0.6, 0.8)] + [seg(x, 0.2, x, 0.8) for x in (0.2, 0.4, 0.6, 0.8)],
    "Magnifier": [ring(0.42, 0.42, 0.2), seg(0.57, 0.57, 0.8, 0.8)],
    "Chain": [ring(0.38, 0.5, 0.14), ring(0.62, 0.5, 0.14)],
    "Wrench": [ring(0.35, 0.35, 0.13), seg(0.45, 0.45, 0.78, 0.78)],
    "Frame": [seg(0.2, 0.35, 0.2, 0.2), seg(0.2, 0.2, 0.35, 0.2), seg(0.65, 0.2, 0.8, 0.2), seg(0.8, 0.2, 0.8, 0.35),
              seg(0.8, 0.65, 0.8, 0.8), seg(0.8, 0.8, 0.65, 0.8), seg(0.35, 0.8, 0.2, 0.8), seg(0.2, 0.8, 0.2, 0.65)],
    "Orbit": arc(0.5, 0.5, 0.3, 20, 320) + [seg(0.78, 0.4, 0.8, 0.6)],
    "Plane": polyline((0.2, 0.7), (0.4, 0.3), (0.8, 0.3), (0.6, 0.7), (0.2, 0.7)),
    "Box": box(0.2, 0.35, 0.6, 0.78) + polyline((0.2, 0.35), (0.38, 0.2), (0.78, 0.2), (0.78, 0.62), (0.6, 0.78))
           + [seg(0.6, 0.35, 0.78, 0.2)],
    "Sphere": [ring(0.5, 0.5, 0.3)] + arc(0.5, 0.5, 0.3, 200, 340),
    "Circle": [ring(0.5, 0.5, 0.28)],
    "Eye": arc(0.5, 0.75, 0.38, 40, 140) + arc(0.5, 0.25, 0.38, 220, 320) + [disc(0.5, 0.5, 0.1)],
    "Pointer": polyline((0.3, 0.2), (0.3, 0.75), (0.45, 0.6), (0.6, 0.8), (0.68, 0.74), (0.53, 0.55), (0.72, 0.55),
                        (0.3, 0.2)),
    "Funnel": polyline((0.2, 0.25), (0.8, 0.25), (0.56, 0.55), (0.56, 0.8), (0.44, 0.72), (0.44, 0.55), (0.2, 0.25)),
    "Point": [disc(0.5, 0.5, 0.12)],
    "Line": [seg(0.22, 0.78, 0.78, 0.22), disc(0.22, 0.78, 0.07), disc(0.78, 0.22, 0.07)],
    "Polyline": polyline((0.2, 0.75), (0.4, 0.3), (0.6, 0.65), (0.8, 0.25)),
    "Arc": arc(0.5, 0.65, 0.32, 0, 180),
    "Ellipse": [("ellipse", 0.5, 0.5, 0.32, 0.2)],
    "Spline": polyline((0.18, 0.6), (0.3, 0.35), (0.42, 0.32), (0.55, 0.55), (0.68, 0.7), (0.82, 0.4)),
    "Rectangle": box(0.2, 0.3, 0.8, 0.7),
    "Polygon": polyline((0.5, 0.18), (0.8, 0.4), (0.68, 0.78), (0.32, 0.78), (0.2, 0.4), (0.5, 0.18)),
    "Slot": arc(0.35, 0.5, 0.17, 90, 270) + arc(0.65, 0.5, 0.17, -90, 90) + [seg(0.35, 0.33, 0.65, 0.33),
                                                                           seg(0.35, 0.67, 0.65, 0.67)],
    "Offset": [seg(0.2, 0.7, 0.7, 0.2), seg(0.35, 0.8, 0.8, 0.35)],
    "Mirror": [seg(0.5, 0.15, 0.5, 0.85)] + polyline((0.42, 0.3), (0.2, 0.5), (0.42, 0.7))
              + polyline((0.58, 0.3), (0.8, 0.5), (0.58, 0.7)),
    "Fillet": [seg(0.2, 0.2, 0.2, 0.5), seg(0.5, 0.8, 0.8, 0.8)] + arc(0.5, 0.5, 0.3, 180, 270),
    "Chamfer": polyline((0.2, 0.2), (0.2, 0.55), (0.45, 0.8), (0.8, 0.8)),
    "Text": [seg(0.25, 0.25, 0.75, 0.25), seg(0.5, 0.25, 0.5, 0.8)],
    "Parallel": [seg(0.25, 0.75, 0.55, 0.25), seg(0.45, 0.75, 0.75, 0.25)],
    "Perpendicular": [seg(0.25, 0.78, 0.78, 0.78), seg(0.5, 0.78, 0.5, 0.22)],
    "Key": [ring(0.35, 0.5, 0.14), seg(0.49, 0.5, 0.8, 0.5), seg(0.7, 0.5, 0.7, 0.65)],
    "Dimension": [seg(0.2, 0.3, 0.2, 0.7), seg(0.8, 0.3, 0.8, 0.7), seg(0.2, 0.5, 0.8, 0.5),
                  seg(0.2, 0.5, 0.32, 0.42), seg(0.8, 0.5, 0.68, 0.42)],
    "Angle": [seg(0.2, 0.78, 0.8, 0.78), seg(0.2, 0.78, 0.7, 0.25)] + arc(0.2, 0.78, 0.35, 0, 47),
    "Hatch": box(0.2, 0.2, 0.8, 0.8) + [seg(0.2, 0.5, 0.5, 0.2), seg(0.2, 0.8, 0.8, 0.2), seg(0.5, 0.8, 0.8, 0.5)],
    "Check": polyline((0.22, 0.5), (0.42, 0.72), (0.8, 0.28)),
    "Flag": [seg(0.3, 0.2, 0.3, 0.82)] + polyline((0.3, 0.22), (0.75, 0.35), (0.3, 0.5)),
    "Pen": [seg(0.25, 0.75, 0.72, 0.28), seg(0.25, 0.75, 0.2, 0.8), seg(0.65, 0.22, 0.78, 0.35)],
    "Table": box(0.2, 0.25, 0.8, 0.75) + [seg(0.2, 0.42, 0.8, 0.42), seg(0.2, 0.58, 0.8, 0.58),
                                          seg(0.45, 0.25, 0.45, 0.75)],
    "Section": box(0.22, 0.22, 0.78, 0.78) + [seg(0.15, 0.5, 0.85, 0.5)],
    "Extrude": box(0.25, 0.55, 0.75, 0.8) + [seg(0.5, 0.5, 0.5, 0.18), seg(0.5, 0.18, 0.4, 0.3),
                                             seg(0.5, 0.18, 0.6, 0.3)],
    "Revolve": [seg(0.5, 0.15, 0.5, 0.85)] + arc(0.5, 0.5, 0.28, -60, 240),
    "Sweep": polyline((0.2, 0.75), (0.35, 0.45), (0.6, 0.35), (0.8, 0.2)) + [ring(0.2, 0.75, 0.08)],
    "Loft": box(0.25, 0.65, 0.75, 0.8) + box(0.35, 0.2, 0.65, 0.32) + [seg(0.25, 0.65, 0.35, 0.32),
                                                                      seg(0.75, 0.65, 0.65, 0.32)],
    "Spring": polyline((0.3, 0.2), (0.7, 0.3), (0.3, 0.4), (0.7, 0.5), (0.3, 0.6), (0.7, 0.7), (0.3, 0.8)),
    "Pattern": [disc(x, y, 0.08) for x in (0.28, 0.5, 0.72) for y in (0.32, 0.68)],
    "Union": [ring(0.4, 0.5, 0.2), ring(0.6, 0.5, 0.2)],
    "Subtract": [ring(0.4, 0.5, 0.2), seg(0.55, 0.5, 0.85, 0.5)],
    "Gear": [ring(0.5, 0.5, 0.2)] + [seg(0.5 + 0.2 * c, 0.5 + 0.2 * s, 0.5 + 0.32 * c, 0.5 + 0.32 * s)
                                     for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7),
                                                  (0.7, -0.7), (-0.7, -0.7))],
    "Script": polyline((0.35, 0.3), (0.2, 0.5), (0.35, 0.7)) + polyline((0.65, 0.3), (0.8, 0.5), (0.65, 0.7))
              + [seg(0.55, 0.25, 0.45, 0.75)],
    "Book": box(0.25, 0.2, 0.75, 0.8) + [seg(0.35, 0.2, 0.35, 0.8)],
    "Bulb": [ring(0.5, 0.42, 0.22), seg(0.42, 0.66, 0.42, 0.8), seg(0.58, 0.66, 0.58, 0.8), seg(0.42, 0.8, 0.58, 0.8)],
    "Sun": [disc(0.5, 0.5, 0.14)] + [seg(0.5 + 0.22 * c, 0.5 + 0.22 * s, 0.5 + 0.34 * c, 0.5 + 0.34 * s)
                                    for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7),
                                                 (0.7, -0.7), (-0.7, -0.7))],
    "Camera": box(0.2, 0.35, 0.8, 0.75) + [ring(0.5, 0.55, 0.12), seg(0.35, 0.35, 0.42, 0.25),
                                          seg(0.42, 0.25, 0.58, 0.25), seg(0.58, 0.25, 0.65, 0.35)],
    "Ruler": box(0.15, 0.38, 0.85, 0.62) + [seg(x, 0.38, x, 0.5) for x in (0.3, 0.45, 0.6, 0.75)],
    # The page buttons of the icon browser.
    "VCRSkipBackward": [seg(0.25, 0.25, 0.25, 0.75)] + polyline((0.75, 0.25), (0.35, 0.5), (0.75, 0.75), (0.75, 0.25)),
    "VCRSkipForward": [seg(0.75, 0.25, 0.75, 0.75)] + polyline((0.25, 0.25), (0.65, 0.5), (0.25, 0.75), (0.25, 0.25)),
}

# The customisation module's own icons: the Start Menu page's arrows and the properties panel's help. Their
# colours are their own, so that the colours of the families above do not move.
MODULE_ICONS = {
    "ToRight": ([seg(0.22, 0.5, 0.76, 0.5)] + polyline((0.56, 0.28), (0.78, 0.5), (0.56, 0.72)), 2),
    "ToLeft": ([seg(0.78, 0.5, 0.24, 0.5)] + polyline((0.44, 0.28), (0.22, 0.5), (0.44, 0.72)), 2),
    "HelpOnPanel": (arc(0.5, 0.36, 0.16, 160, -60) + [seg(0.58, 0.5, 0.5, 0.58), seg(0.5, 0.58, 0.5, 0.66),
                                                     disc(0.5, 0.79, 0.06)], 0),
}

SIZES = {"large": 32, "normal": 24, "small": 16}


def flatten(strokes):
    flat = []
    for stroke in strokes:
        if isinstance(stroke, list):
            flat.extend(flatten(stroke))
        else:
            flat.append(stroke)
    return flat


def distance_to_segment(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length))
    cx, cy = x0 + t * dx, y0 + t * dy
    return ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5


def inked(stroke, x, y, width):
    kind = stroke[0]
    if kind == "seg":
        return distance_to_segment(x, y, *stroke[1:]) <= width
    if kind == "ring":
        _, cx, cy, r = stroke
        return abs(((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 - r) <= width
    if kind == "disc":
        _, cx, cy, r = stroke
        return ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 <= r
    if kind == "ellipse":
        _, cx, cy, rx, ry = stroke
        value = (((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2) ** 0.5
        return abs(value - 1.0) * min(rx, ry) <= width
    raise ValueError(kind)


def render(strokes, colour, size):
    strokes = flatten(strokes)
    width = 0.9 / size + 0.035
    radius = size * 0.18
    rows = []
    for j in range(size):
        row = bytearray([0])  # PNG filter type 0
        for i in range(size):
            x, y = (i + 0.5) / size, (j + 0.5) / size
            # A rounded square: transparent beyond its corners.
            cx = min(max(i + 0.5, radius), size - radius)
            cy = min(max(j + 0.5, radius), size - radius)
            outside = ((i + 0.5 - cx) ** 2 + (j + 0.5 - cy) ** 2) ** 0.5 > radius
            if outside:
                row += bytes((0, 0, 0, 0))
            elif any(inked(stroke, x, y, width) for stroke in strokes):
                row += bytes((255, 255, 255, 255))
            else:
                row += bytes(colour + (255,))
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def write_icons():
    used = {entry[2] for entries in HEADERS.values() for entry in entries}
    missing = used - set(FAMILIES)
    if missing:
        raise SystemExit("no icon family for " + ", ".join(sorted(missing)))
    for folder, size in SIZES.items():
        directory = os.path.join(SAMPLE, "icons", folder)
        os.makedirs(directory, exist_ok=True)
        for stale in os.listdir(directory):
            if stale.endswith(".png"):
                os.remove(os.path.join(directory, stale))
        for index, (family, strokes) in enumerate(sorted(FAMILIES.items())):
            with open(os.path.join(directory, "I_" + family + ".png"), "wb") as out:
                out.write(render(strokes, COLOURS[index % len(COLOURS)], size))
        for family, (strokes, colour) in MODULE_ICONS.items():
            with open(os.path.join(directory, "I_" + family + ".png"), "wb") as out:
                out.write(render(strokes, COLOURS[colour], size))


def compact(value, indent=0, width=110):
    """JSON with every object or array that fits on one line written on one line, for people to read."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    inner = " " * (indent + 2)
    if isinstance(value, dict):
        items = [inner + json.dumps(key, ensure_ascii=False) + ": " + compact(item, indent + 2, width)
                 for key, item in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [inner + compact(item, indent + 2, width) for item in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main():
    tree = definition()
    check(tree)
    with open(os.path.join(SAMPLE, "definition.json"), "w", encoding="utf-8") as out:
        out.write(compact(tree) + "\n")
    write_icons()
    print("wrote", len(tree["headers"]), "headers and", len(FAMILIES) + len(MODULE_ICONS), "icons in", len(SIZES),
          "sizes")


if __name__ == "__main__":
    main()
