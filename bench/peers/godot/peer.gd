# The Godot side of `./dev bench`: a UI screen like a store shelf (a root, 4 shelves, 118
# goods each a button with a picture, a price label and a badge: 477 nodes), packed once, then
#   instance copy: PackedScene.instance() of the whole screen, the median of 300 (freed untimed);
#   idle frame:    one frame of the main loop with the screen in the tree and nothing moving.
# With "whole" after "--" on the command line it only shows the screen (for a whole-process
# run with --quit) and measures nothing. With "growth" it prints the growth table instead
# (growth.gd): the same kind of screen at four sizes.
extends Node

const COPIES = 300
const FRAMES = 600

var packed: PackedScene
var frames := 0
var frame_start := 0
var frame_total := 0

func make_screen() -> Control:
	var root := Control.new()
	root.name = "Screen"
	root.rect_size = Vector2(1280, 720)
	var image := Image.new()
	image.create(8, 8, false, Image.FORMAT_RGBA8)
	image.fill(Color(0.9, 0.7, 0.5))
	var texture := ImageTexture.new()
	texture.create_from_image(image)
	var goods := [30, 30, 29, 29]
	for shelf in range(goods.size()):
		var row := Control.new()
		row.name = "Shelf%d" % shelf
		row.rect_position = Vector2(40, 60 + shelf * 150)
		row.rect_size = Vector2(1200, 140)
		root.add_child(row)
		for g in range(goods[shelf]):
			var good := Button.new()
			good.name = "purseButton%d" % (shelf * 30 + g)
			good.rect_position = Vector2((g % 15) * 80, (g / 15) * 70)
			good.rect_size = Vector2(72, 64)
			row.add_child(good)
			var pic := TextureRect.new()
			pic.name = "Picture"
			pic.texture = texture
			pic.rect_position = Vector2(12, 4)
			pic.rect_size = Vector2(48, 40)
			pic.expand = true
			good.add_child(pic)
			var price := Label.new()
			price.name = "Price"
			price.text = "$60.00"
			price.rect_position = Vector2(0, 44)
			price.rect_size = Vector2(72, 20)
			good.add_child(price)
			var badge := ColorRect.new()
			badge.name = "Badge"
			badge.color = Color(1, 0.3, 0.3)
			badge.rect_position = Vector2(60, 0)
			badge.rect_size = Vector2(12, 12)
			good.add_child(badge)
	own(root, root)
	return root

func own(node: Node, owner_node: Node) -> void:
	for child in node.get_children():
		child.owner = owner_node
		own(child, owner_node)

func count(node: Node) -> int:
	var n := 1
	for child in node.get_children():
		n += count(child)
	return n

func _ready() -> void:
	if "growth" in OS.get_cmdline_args():
		set_process(false)
		add_child(preload("res://growth.gd").new())
		return
	var screen := make_screen()
	if "whole" in OS.get_cmdline_args():
		add_child(screen)
		set_process(false)
		return
	packed = PackedScene.new()
	packed.pack(screen)
	var nodes := count(screen)
	screen.free()
	var spents := []
	for i in range(COPIES + 30):
		var t0 := OS.get_ticks_usec()
		var copy = packed.instance()
		var spent := OS.get_ticks_usec() - t0
		copy.free()
		if i < 30:
			continue # warming up
		spents.append(spent)
	spents.sort()
	print("peer nodes=%d instance_us=%.2f (median of %d)" % [nodes, spents[spents.size() / 2], COPIES])
	add_child(packed.instance())
	Engine.target_fps = 0
	OS.low_processor_usage_mode = false
	frame_start = OS.get_ticks_usec()

func _process(_delta: float) -> void:
	frames += 1
	if frames == 60:
		frame_start = OS.get_ticks_usec() # the first frames lay the screen out
	elif frames == 60 + FRAMES:
		var per_frame := float(OS.get_ticks_usec() - frame_start) / FRAMES
		print("peer idle_frame_us=%.2f" % per_frame)
		get_tree().quit()
